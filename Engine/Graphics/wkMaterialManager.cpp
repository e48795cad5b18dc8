/*
 * Builds one shader program for each entry of a fixed table and lets one material at a time be
 * current. Begin claims that place, binds the frame's target and sends uniforms, texture and
 * drawing state; End gives the place back and returns to plain depth-tested drawing. A parameter
 * set on a material that is not current is only stored and reaches the program at its next Begin,
 * while one set on the current material is sent at once. The stage textures and the occluded area
 * belong to the manager, and the materials read them from there.
 */
#include "wkMaterialManager.h"

#include "Stockpile/MaterialParams.h"
#include "wkTextureManager.h"

#include <glm/gtc/type_ptr.hpp>

#include <iterator>

namespace {

// Alpha sits in the top byte: 0x80FF0000 gives red 1, green 0, blue 0 and alpha 128 / 255, about
// 0.5.
glm::vec4 ArgbToRgba(uint32_t c) {
    return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
            ((c >> 24) & 0xFF) / 255.0f};
}

// The drawing state that a material's pass sets up.
enum class State {
    OverOccludedUnits, // blends over the pixels of own units behind buildings
    OverScene,         // blends over the scene, hidden where it stands in front
    OverPicture,       // blends over everything drawn so far
    FullScreen,        // replaces every pixel
};

// Negative, so that it can never equal a real stage number; this is why MaterialKind::stage is
// signed.
constexpr int32_t kNoStage = -1;

struct MaterialKind {
    const char* name;
    const char* vertex;
    const char* fragment;
    State state;
    const char* colourParam;  // the ARGB int parameter, or null
    const char* textureParam; // the texture parameter, or null
    int32_t stage;            // the texture stage sampled without one, or kNoStage
    bool meshes;              // draws entities' meshes (wkIEntity::Render)
    bool video = false;       // takes a frame texture and the matrices "worldMat" and "texture_transform"
};

// Each Material keeps a reference to its entry, so the table has to outlive the manager.
constexpr MaterialKind kMaterials[] = {
    {"Draw_OccludedUnits", "post.vert", "colour.frag", State::OverOccludedUnits, "quadColor", nullptr,
     kNoStage, false},
    // The names are the game's: it draws the selection circles with "Draw_HealthBars" and the bars
    // with "Draw_SelectionCircles".
    {"Draw_HealthBars", "geometry.vert", "ring.frag", State::OverScene, nullptr, "baseTexture", 0, false},
    {"Draw_SelectionCircles", "geometry.vert", "bar.frag", State::OverScene, nullptr, "baseTexture", 1,
     false},
    {"Draw_TexturedScreenSpaceQuad", "geometry.vert", "screen_quad.frag", State::OverPicture, nullptr,
     "bmTexture", kNoStage, false},
    {"Draw_FadeQuad", "post.vert", "colour.frag", State::OverPicture, "quadColor", nullptr, kNoStage, false},
    {"Draw_OurMousePointer", "geometry.vert", "screen_quad.frag", State::OverPicture, nullptr, "baseTexture",
     kNoStage, false},
    {"BuildingSelector", "model.vert", "selector.frag", State::OverScene, "resultColorFactorDWORD", nullptr,
     kNoStage, true},
    {"Draw_VideoFullscreen", "video.vert", "video.frag", State::FullScreen, nullptr, nullptr, kNoStage, false,
     true},
};

// Parameter ids start at 1.
constexpr uint32_t kNoParam = 0;

// A kind without the parameter gets kNoParam. The setters still test the name for null first, so a
// caller passing id 0 does not match such a kind.
uint32_t ParamOf(const char* name) {
    return name ? Render::MaterialSystem::ParamIDFromName(name) : kNoParam;
}

} // namespace

class wkMaterialManager::Material final : public wkIMaterial {
public:
    Material(wkMaterialManager& owner, const MaterialKind& kind, std::unique_ptr<wkGlShader> shader)
        : owner(owner), kind(kind), name(kind.name), colourParam(ParamOf(kind.colourParam)),
          textureParam(ParamOf(kind.textureParam)), shader(std::move(shader)) {}

    const std::string& GetName() const override { return name; }

    // Returns the number of passes to draw, or 0 when any material, this one included, is already
    // current or no frame is being drawn. The argument is ignored.
    uint32_t Begin(uint32_t) override {
        if (owner.current || !owner.frame.inFrame())
            return 0;
        owner.current = this;
        owner.frame.bindTarget();
        shader->Use();
        shader->Set("uColour", colour);
        shader->Set("uViewProjection", owner.frame.viewProjection());
        shader->Set("uShadowMatrix", glm::mat4(1.0f));
        shader->Set("uPixels", owner.frame.pixels());
        // Each Begin starts with this off, so SetScreenVertices has to be called after it.
        shader->Set("uScreen", 0);
        ApplyTexture();
        ApplyVideo();
        ApplyState();
        return kPasses;
    }

    // Works both inside a Begin and End pair and alone. Alone, it begins the material itself and
    // notes that in beganByPass, so that EndPass ends it again.
    bool BeginPass(uint32_t pass) override {
        if (pass >= kPasses)
            return false;
        // The pass is already set up. beganByPass is left as it is, so after an outer Begin the
        // material stays current until End.
        if (owner.current == this)
            return true;
        beganByPass = Begin(0) != 0;
        return beganByPass;
    }

    void EndPass() override {
        if (beganByPass)
            End();
    }

    // Does nothing for a material that is not current, so a surplus End cannot disturb the one
    // that is.
    void End() override {
        if (owner.current != this)
            return;
        owner.current = nullptr;
        beganByPass = false;
        // Only the OverOccludedUnits state turns the scissor test on and the other states never
        // turn it off, so left on it would clip whatever is drawn next.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
    }

    // Returns whether this material takes the parameter, which is how the shared setter learns
    // that anyone did.
    bool SetIntParam(uint32_t param, int32_t value) override {
        if (!kind.colourParam || param != colourParam)
            return false;
        // The cast keeps the bits, so -1 is 0xFFFFFFFF, opaque white.
        colour = ArgbToRgba(static_cast<uint32_t>(value));
        if (owner.current == this)
            shader->Set("uColour", colour);
        return true;
    }

    // Null is accepted and clears the material's own texture, after which the kind's stage, if it
    // has one, is sampled. The pointer is kept without ownership.
    bool SetTextureParam(uint32_t param, wkITexture* value) override {
        if (!kind.textureParam || param != textureParam)
            return false;
        // The device's texture manager makes every texture that the game holds.
        texture = static_cast<wkTexture*>(value);
        if (owner.current == this)
            ApplyTexture();
        return true;
    }

    bool SetFrameTextureParam(uint32_t param, uint32_t glTexture) override {
        if (!kind.video || param != BaseTexture())
            return false;
        frameTexture = glTexture;
        if (owner.current == this)
            ApplyVideo();
        return true;
    }

    bool SetMatrixParam(uint32_t param, const wkMatrix& value) override {
        if (!kind.video)
            return false;
        // The rows of a matrix for row vectors are the columns of the same one for column vectors.
        const glm::mat4 matrix = glm::make_mat4(value.m.data());
        // The program goes from the screen back to the quad, so it is given the inverse; the
        // matrix passed in must be invertible.
        if (param == WorldMatrix())
            quadFromScreen = glm::inverse(matrix);
        else if (param == TextureTransform())
            textureTransform = matrix;
        else
            return false;
        if (owner.current == this)
            ApplyVideo();
        return true;
    }

    // The other methods use the shader without a null check, so nothing may be called on the
    // material after this; the manager destroys it straight away.
    void ReleaseGpu() { shader.reset(); }
    void SetScreen(bool screen) { shader->Set("uScreen", screen ? 1 : 0); }
    // The stage's texture has changed.
    void StageChanged(uint32_t stage) {
        // Materials that are not current need no call, because Begin looks the stage up again.
        if (owner.current == this && kind.stage == static_cast<int32_t>(stage))
            ApplyTexture();
    }
    bool DrawsMeshes() const { return kind.meshes; }
    wkGlShader& Program() { return *shader; }

private:
    static constexpr uint32_t kPasses = 1;

    // The id is looked up on the first call and kept for the rest of the run, as with the two
    // below.
    static uint32_t BaseTexture() {
        static const uint32_t id = Render::MaterialSystem::ParamIDFromName("baseTexture");
        return id;
    }

    static uint32_t WorldMatrix() {
        static const uint32_t id = Render::MaterialSystem::ParamIDFromName("worldMat");
        return id;
    }

    static uint32_t TextureTransform() {
        static const uint32_t id = Render::MaterialSystem::ParamIDFromName("texture_transform");
        return id;
    }

    // Runs from Begin and again after each change while current. A frame texture of 0 unbinds the
    // unit and tells the program that there is no picture.
    void ApplyVideo() {
        if (!kind.video)
            return;
        shader->Set("uTextured", frameTexture != 0 ? 1 : 0);
        shader->Set("uTexture", 0);
        shader->Set("uQuadFromScreen", quadFromScreen);
        shader->Set("uTextureTransform", textureTransform);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, frameTexture);
    }

    void ApplyTexture() {
        if (!kind.textureParam)
            return;
        // The material's own texture wins over the stage. "Draw_SelectionCircles" without a
        // baseTexture samples stage 1; a kind with kNoStage is then drawn untextured.
        wkTexture* sampled = texture;
        if (!sampled && kind.stage != kNoStage)
            sampled = owner.stages[static_cast<size_t>(kind.stage)];
        shader->Set("uTextured", sampled ? 1 : 0);
        shader->Set("uTexture", 0);
        // The texture goes to unit 0 whatever its stage number, to match uTexture above.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sampled ? sampled->Bind() : 0);
    }

    // Outside the area the stencil test fails at every pixel: the rasteriser need not visit them.
    void LimitToOccludedArea() const {
        // With no area marked the box is 0 by 0 and nothing is drawn. The end is exclusive, so
        // from (10, 20) to (50, 60) gives 40 by 40 pixels.
        const auto [from, to] = owner.occludedArea.value_or(std::pair{glm::ivec2(0), glm::ivec2(0)});
        glEnable(GL_SCISSOR_TEST);
        glScissor(from.x, from.y, to.x - from.x, to.y - from.y);
    }

    // Sets what the states share first; each case then changes only what differs, so blending
    // stays on unless a case turns it off.
    void ApplyState() const {
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_TRUE);
        switch (kind.state) {
        case State::OverOccludedUnits:
            // With the depth test disabled OpenGL writes no depth either, whatever the depth mask
            // says.
            glDisable(GL_DEPTH_TEST);
            glEnable(GL_STENCIL_TEST);
            // The mask leaves only the occluded bit to compare: a stencil value of 0x03 passes,
            // 0x01 does not.
            glStencilFunc(GL_EQUAL, kStencilOccluded, kStencilOccluded);
            // Drawing leaves the marks as they were, so overlapping draws all see the same ones.
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            LimitToOccludedArea();
            break;
        case State::OverScene:
            glEnable(GL_DEPTH_TEST);
            // Equal depth passes, so a mesh drawn again over itself still shows.
            glDepthFunc(GL_LEQUAL);
            // The blended overlay must not hide what is drawn behind it later.
            glDepthMask(GL_FALSE);
            glDisable(GL_STENCIL_TEST);
            break;
        case State::OverPicture:
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glDisable(GL_STENCIL_TEST);
            break;
        case State::FullScreen:
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glDisable(GL_STENCIL_TEST);
            glDisable(GL_BLEND);
            break;
        }
    }

    wkMaterialManager& owner;
    const MaterialKind& kind;
    std::string name;
    const uint32_t colourParam, textureParam;
    std::unique_ptr<wkGlShader> shader;
    glm::vec4 colour{1.0f};
    wkTexture* texture = nullptr;
    uint32_t frameTexture = 0; // kept by its video stream
    glm::mat4 quadFromScreen{1.0f};
    glm::mat4 textureTransform{1.0f};
    // True only while the material is current because BeginPass began it.
    bool beganByPass = false;
};

wkMaterialManager::wkMaterialManager(Frame frame) : frame(std::move(frame)) {}

// Defined here because destroying the list needs the complete Material type, which the header only
// declares.
wkMaterialManager::~wkMaterialManager() = default;

// Stops at the first program that does not load; the materials made before it stay in the list
// until ReleaseGpu.
bool wkMaterialManager::Start(const wkPathResolver& data) {
    for (const MaterialKind& kind : kMaterials) {
        auto shader = wkGlShader::Load(data, kind.vertex, kind.fragment);
        if (!shader)
            return false;
        materials.push_back(std::make_unique<Material>(*this, kind, std::move(shader)));
    }
    glGenVertexArrays(1, &emptyVao);
    return true;
}

void wkMaterialManager::EndCurrent() {
    if (current)
        current->End();
}

void wkMaterialManager::ReleaseGpu() {
    // Cleared without End, so no drawing state is restored here.
    current = nullptr;
    for (auto& material : materials)
        material->ReleaseGpu();
    // Pointers handed out by FindMaterial are invalid from here on.
    materials.clear();
    if (emptyVao)
        glDeleteVertexArrays(1, &emptyVao);
    emptyVao = 0;
}

wkIMaterial* wkMaterialManager::FindMaterial(const std::string& name) {
    for (auto& material : materials)
        if (material->GetName() == name)
            return material.get();
    return nullptr;
}

wkIMaterial* wkMaterialManager::GetCurrentMaterial() {
    return current;
}

void wkMaterialManager::AddOccludedArea(const glm::ivec2& from, const glm::ivec2& to) {
    // An empty rectangle marks no pixels, but its corners would still stretch the box.
    if (to.x <= from.x || to.y <= from.y)
        return;
    // Keeps one box around everything: (0, 0) to (10, 10) and (20, 5) to (30, 40) become (0, 0) to
    // (30, 40), with the gap included. The stencil test sorts out the pixels between.
    if (occludedArea)
        occludedArea = std::pair{glm::min(occludedArea->first, from), glm::max(occludedArea->second, to)};
    else
        occludedArea = std::pair{from, to};
}

bool wkMaterialManager::DrawFullScreenQuad() {
    if (!current || !frame.inFrame())
        return false;
    // No attributes are enabled in this array, so the vertex program has to make the three corners
    // from the vertex number. One triangle reaching past the edges covers the picture without a
    // diagonal seam.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    return true;
}

bool wkMaterialManager::SetSharedIntParam(uint32_t param, int32_t value) {
    bool any = false;
    // The call stands left of the || so that it runs for every material, even after one has taken
    // the value.
    for (auto& material : materials)
        any = material->SetIntParam(param, value) || any;
    return any;
}

bool wkMaterialManager::SetSharedTextureParam(uint32_t param, wkITexture* texture) {
    bool any = false;
    for (auto& material : materials)
        any = material->SetTextureParam(param, texture) || any;
    return any;
}

// Without a current material the setting is dropped, not remembered.
void wkMaterialManager::SetScreenVertices(bool screen) {
    if (current)
        current->SetScreen(screen);
}

bool wkMaterialManager::SetStageTexture(uint32_t stage, wkITexture* texture) {
    if (stage >= kStages)
        return false;
    // The device's texture manager makes every texture that the game holds.
    stages[stage] = static_cast<wkTexture*>(texture);
    for (auto& material : materials)
        material->StageChanged(stage);
    return true;
}

wkGlShader* wkMaterialManager::CurrentMeshProgram() {
    return current && current->DrawsMeshes() ? &current->Program() : nullptr;
}

// Compares addresses only, so a material that this manager does not hold gives false without being
// cast.
bool wkMaterialManager::DrawsMeshes(wkIMaterial& material) const {
    for (const auto& held : materials)
        if (held.get() == &material)
            return held->DrawsMeshes();
    return false;
}
