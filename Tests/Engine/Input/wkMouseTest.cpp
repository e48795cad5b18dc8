/*
 * Feeds a mouse moves and event codes and reads them back from its queue in the order they came.
 * Each simulated button message is a move followed by a code, so an accepted one gives two events.
 * Reading the codes empties the queue, so each check sees only what came after the one before it.
 */
#include "Engine/Input/wkMouse.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MouseQueue : public testing::Test {
protected:
    // What the window procedure does with a button message: the place, then the code.
    void Button(int32_t x, int32_t y, int32_t code) {
        mouse.OnMouseMove(x, y, 0);
        mouse.OnMouseEvent(code, 0);
    }

    std::vector<wkMouseEvent> Drain() {
        std::vector<wkMouseEvent> events;
        wkMouseEvent event;
        while (mouse.PollEvent(event))
            events.push_back(event);
        return events;
    }

    std::vector<int32_t> Codes() {
        std::vector<int32_t> codes;
        for (const wkMouseEvent& event : Drain())
            codes.push_back(event.code);
        return codes;
    }

    wkMouse mouse;
};

TEST_F(MouseQueue, ADoubleClickReadsDownUpDoubleUpEachAfterAMove) {
    for (int32_t code : {MouseLeftDown, MouseLeftUp, MouseLeftDouble, MouseLeftUp})
        Button(300, 200, code);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{MouseMoved, MouseLeftDown, MouseMoved, MouseLeftUp, MouseMoved,
                                             MouseLeftDouble, MouseMoved, MouseLeftUp}));
}

TEST_F(MouseQueue, TheWheelKeepsThePlaceAndGivesItsDelta) {
    Button(40, 50, MouseRightDown);
    // Clears the move and the press, so that the wheel's event is the only one left to count.
    Drain();
    // The wheel call passes no place, so its event carries that of the last move, and two notches
    // of 120 backwards give -240.
    mouse.OnMouseEvent(MouseWheel, -2 * kMouseWheelNotch);
    const auto events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].code, MouseWheel);
    EXPECT_EQ(events[0].value, -240);
    EXPECT_EQ(events[0].x, 40);
    EXPECT_EQ(events[0].y, 50);
    EXPECT_EQ(mouse.GetX(), 40);
    EXPECT_EQ(mouse.GetY(), 50);
    wkMouseEvent none;
    EXPECT_FALSE(mouse.PollEvent(none));
}

TEST_F(MouseQueue, AClickOverTheInterfaceIsHeldBackWithItsReleaseAndDoubleClick) {
    mouse.SetInterfaceTest([](int32_t x, int32_t) { return x < 100; });
    // Pressed over a window, released over the game: the game sees neither.
    Button(50, 10, MouseLeftDown);
    Button(500, 10, MouseLeftUp);
    // The release at 500 is held back because its press was. The double click and the wheel fall
    // at x = 50, inside the interface, so only the four moves are left.
    Button(50, 10, MouseLeftDouble);
    mouse.OnMouseEvent(MouseWheel, kMouseWheelNotch);
    Button(500, 10, MouseLeftUp);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{MouseMoved, MouseMoved, MouseMoved, MouseMoved}));
    // Pressed over the game, released over a window: a drag that ends, so the game sees both.
    Button(500, 10, MouseRightDown);
    Button(50, 10, MouseRightUp);
    // No button is down and the last place is x = 50, so the wheel is held back although the
    // release just before it went through.
    mouse.OnMouseEvent(MouseWheel, kMouseWheelNotch);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{MouseMoved, MouseRightDown, MouseMoved, MouseRightUp}));
}

TEST_F(MouseQueue, AnUnknownCodeIsDropped) {
    mouse.OnMouseEvent(11, 0);
    mouse.OnMouseEvent(-1, 0);
    EXPECT_TRUE(Drain().empty());
}

} // namespace
