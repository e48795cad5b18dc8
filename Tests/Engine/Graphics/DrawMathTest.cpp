// The game's matrix and vector operations: the turns of the engine's frame, and a projected point
// landing where the engine draws it.
#include "SceneFixture.h"

#include "Engine/Api/wkDrawMath.h"

#include <cmath>
#include <numbers>

namespace {

using Tests::Rgb;
using Tests::SceneFixture;

constexpr float kQuarter = std::numbers::pi_v<float> / 2;
// A quarter turn in floats leaves a cosine that is not quite zero, so the results cannot be
// compared exactly.
constexpr float kTolerance = 1e-5f;

void ExpectNear(const wkPoint3& a, const wkPoint3& b) {
    EXPECT_NEAR(a.x, b.x, kTolerance);
    EXPECT_NEAR(a.y, b.y, kTolerance);
    EXPECT_NEAR(a.z, b.z, kTolerance);
}

TEST(DrawMath, QuarterTurnsFollowTheLeftHandedFrame) {
    struct Case {
        wkMatrix turn;
        wkPoint3 from, to;
    };
    // Each row turns a unit vector along one axis onto another, so a wrong sign or a swapped axis
    // shows at once.
    const Case cases[] = {
        {wkMatrixRotationY(kQuarter), {0, 0, 1}, {1, 0, 0}},
        {wkMatrixRotationX(kQuarter), {0, 1, 0}, {0, 0, 1}},
        {wkMatrixRotationZ(kQuarter), {1, 0, 0}, {0, 1, 0}},
        // Roll, then pitch, then yaw: +x rolls to +y, pitches to +z, and yaws to +x.
        {wkMatrixRotationYawPitchRoll(kQuarter, kQuarter, kQuarter), {1, 0, 0}, {1, 0, 0}},
        {wkMatrixRotationYawPitchRoll(kQuarter, 0, 0), {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases)
        ExpectNear(wkTransformCoord(c.from, c.turn), c.to);
}

TEST(DrawMath, AProductTurnsThenMoves) {
    // The left matrix acts first: {0, 0, 5} turns to {5, 0, 0} and moves to {15, 2, -3}. Moving
    // first would give {10, 2, 2} and then {2, 2, -10}.
    const wkMatrix m = wkMatrixMultiply(wkMatrixRotationY(kQuarter), wkMatrixTranslation(10, 2, -3));
    ExpectNear(wkTransformCoord({0, 0, 5}, m), {15, 2, -3});
    const wkPoint4 t = wkTransform({0, 0, 5}, m);
    EXPECT_FLOAT_EQ(t.w, 1.0f);
    // A new matrix is the identity. Setting its last element to 2 makes w equal to 2, and
    // wkTransformCoord divides by it, which halves the point.
    wkMatrix halving;
    halving(3, 3) = 2.0f;
    ExpectNear(wkTransformCoord({4, 6, 8}, halving), {2, 3, 4});
}

class Projection : public SceneFixture {};

TEST_F(Projection, AProjectedPointIsWhereTheModelShows) {
    world->SetFogEnabled(false);
    LookAt(600.0f, 800.0f, 120.0f);
    // The camera's matrices are read just below, so they have to be brought up to the new view
    // first.
    camera->Update(0.0f);
    const wkViewport viewport{0, 0, kWidth, kHeight, 0, 1};
    const wkPoint3 middle{630.0f, 9.0f, 790.0f};
    const wkPoint3 p = wkProject(middle, viewport, camera->GetProjection(), camera->GetView(), wkMatrix{});
    float px = 0, py = 0;
    ASSERT_TRUE(Project(middle, px, py));
    EXPECT_NEAR(p.x, px, 0.01f);
    EXPECT_NEAR(p.y, py, 0.01f);
    // A depth between 0 and 1 means that the point lies between the near and far planes.
    EXPECT_GT(p.z, 0.0f);
    EXPECT_LT(p.z, 1.0f);
    DrawFrame();
    // The bare ground is measured before the soldier is placed, at the same pixel and from the
    // same view, so the difference below comes from the figure.
    const Rgb lawn = MeanAround(static_cast<int>(p.x), static_cast<int>(p.y), 1);
    Place("soldier", middle.x, middle.z);
    DrawFrame();
    const Rgb figure = MeanAround(static_cast<int>(p.x), static_cast<int>(p.y), 1);
    EXPECT_GT(std::abs(figure.r - lawn.r) + std::abs(figure.g - lawn.g) + std::abs(figure.b - lawn.b), 30);
    // A world matrix moves the point with the model.
    const wkPoint3 moved = wkProject({0, 9.0f, 0}, viewport, camera->GetProjection(), camera->GetView(),
                                     wkMatrixTranslation(middle.x, 0, middle.z));
    EXPECT_NEAR(moved.x, p.x, 0.01f);
    EXPECT_NEAR(moved.y, p.y, 0.01f);
}

} // namespace
