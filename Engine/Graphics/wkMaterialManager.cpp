#include "wkMaterialManager.h"

#include "Stockpile/MaterialParams.h"
#include "wkTextureManager.h"

#include <glm/gtc/type_ptr.hpp>

#include <iterator>

namespace {

glm::vec4 ArgbToRgba(uint32_t c) {
    return {((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
            ((c >> 24) & 0xFF) / 255.0f};
}

// The drawing state that a material sets up when it begins.
enum class State {
    OverOccludedUnits, // blends over the pixels of own units behind buildings
    OverScene,         // blends over the scene, hidden where it stands in front
    FullScreen,        // replaces every pixel
};

struct MaterialKind {
    const char* name;
    const char* vertex;
    const char* fragment;
    State state;
    bool textured;      // takes "baseTexture"
    bool video = false; // takes a frame texture and the matrices "worldMat" and "texture_transform"
};

constexpr MaterialKind kMaterials[] = {
    {"Draw_OccludedUnits", "post.vert", "colour.frag", State::OverOccludedUnits, false},
    // The names are the game's: it draws the selection circles with "Draw_HealthBars" and the bars
    // with "Draw_SelectionCircles".
    {"Draw_HealthBars", "geometry.vert", "ring.frag", State::OverScene, true},
    {"Draw_SelectionCircles", "geometry.vert", "bar.frag", State::OverScene, true},
    {"Draw_VideoFullscreen", "video.vert", "video.frag", State::FullScreen, false, true},
};

} // namespace

class wkMaterialManager::Material final : public wkIMaterial {
public:
    Material(wkMaterialManager& owner, const MaterialKind& kind, std::unique_ptr<wkGlShader> shader)
        : owner(owner), kind(kind), name(kind.name), shader(std::move(shader)) {}

    const std::string& GetName() const override { return name; }

    bool Begin(uint32_t) override {
        if (owner.current || !owner.frame.inFrame())
            return false;
        owner.current = this;
        owner.frame.bindTarget();
        shader->Use();
        shader->Set("uColour", colour);
        shader->Set("uViewProjection", owner.frame.viewProjection());
        shader->Set("uPixels", owner.frame.pixels());
        shader->Set("uScreen", 0);
        ApplyTexture();
        ApplyVideo();
        ApplyState();
        return true;
    }

    void End() override {
        if (owner.current != this)
            return;
        owner.current = nullptr;
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LESS);
    }

    bool SetIntParam(uint32_t param, int32_t value) override {
        if (param != QuadColour())
            return false;
        colour = ArgbToRgba(static_cast<uint32_t>(value));
        if (owner.current == this)
            shader->Set("uColour", colour);
        return true;
    }

    bool SetTextureParam(uint32_t param, wkITexture* value) override {
        if (!kind.textured || param != BaseTexture())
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

    void ReleaseGpu() { shader.reset(); }
    void SetScreen(bool screen) { shader->Set("uScreen", screen ? 1 : 0); }

private:
    static uint32_t QuadColour() {
        static const uint32_t id = Render::MaterialSystem::ParamIDFromName("quadColor");
        return id;
    }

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
        if (!kind.textured)
            return;
        shader->Set("uTextured", texture ? 1 : 0);
        shader->Set("uTexture", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture ? texture->Bind() : 0);
    }

    void ApplyState() const {
        switch (kind.state) {
        case State::OverOccludedUnits:
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_EQUAL, kStencilOccluded, kStencilOccluded);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case State::OverScene:
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glDisable(GL_STENCIL_TEST);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case State::FullScreen:
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glDisable(GL_STENCIL_TEST);
            glDisable(GL_BLEND);
            break;
        }
    }

    wkMaterialManager& owner;
    const MaterialKind& kind;
    std::string name;
    std::unique_ptr<wkGlShader> shader;
    glm::vec4 colour{1.0f};
    wkTexture* texture = nullptr; // kept by the texture manager
    uint32_t frameTexture = 0;    // kept by its video stream
    glm::mat4 quadFromScreen{1.0f};
    glm::mat4 textureTransform{1.0f};
};

wkMaterialManager::wkMaterialManager(Frame frame) : frame(std::move(frame)) {}

wkMaterialManager::~wkMaterialManager() = default;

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
    current = nullptr;
    for (auto& material : materials)
        material->ReleaseGpu();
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

bool wkMaterialManager::DrawFullScreenQuad() {
    if (!current || !frame.inFrame())
        return false;
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    return true;
}

void wkMaterialManager::SetScreenVertices(bool screen) {
    if (current)
        current->SetScreen(screen);
}
