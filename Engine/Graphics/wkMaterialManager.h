// The window device's materials by name (wkIMaterialManager). Each material is a program of
// Data/Shaders/ with its fixed drawing state and its parameters; the manager keeps which one is current
// and the textures of the device's texture stages.
#pragma once

#include "Engine/Api/wkIMaterial.h"
#include "wkGlShader.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class wkPathResolver;
class wkTexture;

class wkMaterialManager final : public wkIMaterialManager {
public:
    // The stencil bits of the scene's picture: buildings, and own units behind them.
    static constexpr GLuint kStencilBuilding = 0x01;
    static constexpr GLuint kStencilOccluded = 0x02;
    // The texture stages that the device keeps.
    static constexpr uint32_t kStages = 8;

    // What the materials need of the device.
    struct Frame {
        std::function<bool()> inFrame;             // a frame is being drawn on the calling thread
        std::function<void()> bindTarget;          // binds the frame's picture
        std::function<glm::mat4()> viewProjection; // the camera's
        std::function<glm::vec2()> pixels;         // the picture's size
    };

    explicit wkMaterialManager(Frame frame);
    ~wkMaterialManager() override;
    wkMaterialManager(const wkMaterialManager&) = delete;
    wkMaterialManager& operator=(const wkMaterialManager&) = delete;

    // Loads the materials' programs; the caller holds the context. False when one is missing.
    bool Start(const wkPathResolver& data);
    // Ends the current material, at the end of a frame.
    void EndCurrent();
    void ReleaseGpu();

    wkIMaterial* FindMaterial(const std::string& name) override;
    wkIMaterial* GetCurrentMaterial() override;
    bool DrawFullScreenQuad() override;
    bool SetSharedIntParam(uint32_t param, int32_t value) override;
    bool SetSharedTextureParam(uint32_t param, wkITexture* texture) override;

    // Tells the current material whether the vertices it draws next are screen points.
    void SetScreenVertices(bool screen);
    bool InFrame() const { return frame.inFrame(); }
    // The texture on a stage, which a material samples when its own texture parameter is empty; false
    // past the last stage.
    bool SetStageTexture(uint32_t stage, wkITexture* texture);
    // The program of a material that draws an entity's mesh, with the drawing state and parameters set,
    // when it is the current one; null for any other material.
    wkGlShader* CurrentMeshProgram();
    // Whether the material draws entities' meshes.
    bool DrawsMeshes(wkIMaterial& material) const;
    // The pixels where the stencil may hold the occluded bit in this frame, which "Draw_OccludedUnits"
    // draws no further than: empty at the start of a frame, widened by the scene for each own unit it
    // marks. Pixels from the picture's bottom left, the end exclusive.
    void ClearOccludedArea() { occludedArea.reset(); }
    void AddOccludedArea(const glm::ivec2& from, const glm::ivec2& to);

private:
    class Material;

    Frame frame;
    std::vector<std::unique_ptr<Material>> materials;
    Material* current = nullptr;
    std::array<wkTexture*, kStages> stages{};
    GLuint emptyVao = 0;
    std::optional<std::pair<glm::ivec2, glm::ivec2>> occludedArea;
};
