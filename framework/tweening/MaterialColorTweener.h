#pragma once

#include <memory>
#include <vector>

#include "engine/core/Cloneable.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/tweening/ColorTweener.h"
#include "framework/tweening/MaterialOptimizer.h"

namespace OrvexGameUtils {

// Tints the main colour of the materials of one object's renderers. While a tween runs each driven slot
// shows a private copy; when it ends the slot goes back to a shared material of the final colour (the base
// material itself, or the optimizer's variation), so objects of one colour share one material at rest. The
// final colour is the tween colour times the grey level of the base material's colour, so light and dark
// parts of a model keep their difference in brightness.
class MaterialColorTweener : public engine::Cloneable<MaterialColorTweener, ColorTweener> {
public:
    using MaterialPtr = std::shared_ptr<engine::Material>;

    static constexpr const char* COLORIZATION_SHADER_TAG = "Colorization";

    // One driven material slot.
    struct MaterialState {
        int colorPropId = 0;
        MaterialPtr materialInstance;
        MaterialPtr originalMaterial;
        MaterialPtr targetMaterial;  // kept for data compatibility; unused
        engine::Ref<engine::Renderer> renderer;
        int slot = 0;
        engine::Color startColor;
        engine::Color originalDesaturatedColor;
    };

    // One renderer with at least one driven slot.
    struct RendererState {
        engine::Ref<engine::Renderer> renderer;
        std::vector<MaterialPtr> sharedMatArray;
        std::vector<MaterialPtr> sharedMatList;
        std::vector<std::shared_ptr<MaterialState>> materialStateList;

        // Puts the private copies in; nothing when the renderer's slot count changed since collection.
        void OnStartTween();
        // Puts shared materials of the final colours in (the copies without an optimizer).
        void OnFinalStateApplied(MaterialOptimizer* matOptimizer);

    private:
        // Reads the renderer's materials into sharedMatList; false when absent or rebuilt.
        bool ReadCurrentMaterials();
        void WriteBack();
    };

    bool colorizationShadersOnly = true;
    bool captureChildren = false;
    bool excludeTrails = false;
    bool excludeSprites = false;
    bool excludeMeshes = false;
    bool excludeSkins = false;
    bool useRendererList = false;
    std::vector<engine::Ref<engine::Renderer>> manualRendererList;
    std::vector<RendererState> rendererStateList;
    std::vector<std::shared_ptr<MaterialState>> materialStateList;
    engine::Ref<MaterialOptimizer> materialOptimizer;

    MaterialColorTweener() = default;
    // A copy takes the settings and collects its own materials when it initialises.
    MaterialColorTweener(const MaterialColorTweener& other);

    void CollectMaterials();
    void SetMaterialOptimizer(MaterialOptimizer* matOptimizer) { materialOptimizer = matOptimizer; }

    void OnStart(const engine::Color& targetVal) override;
    void Apply(float t) override;
    void OnFinalStateApplied() override;

    // Grey of the same value (the largest channel), alpha 1: the colour with its saturation taken to 0.
    static engine::Color Desaturate(const engine::Color& c);

protected:
    void OnInitComponent() override;

private:
    bool IsExcluded(const engine::Renderer* renderer) const;
    bool IsDriven(const engine::Material* material) const;
    void CollectRenderers(std::vector<engine::Renderer*>& out) const;
    void CollectRenderer(engine::Renderer* renderer);
};

}  // namespace OrvexGameUtils
