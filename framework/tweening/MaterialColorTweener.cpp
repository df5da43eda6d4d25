/*
 * Collects the material slots to tint, makes a private copy for each, and moves the slots between
 * copies and shared materials around a tween. CollectMaterials must run before a tween has
 * anything to drive; OnStart then installs the copies, Apply recolours them, and
 * OnFinalStateApplied swaps in shared materials. The per-renderer list serves the swapping and the
 * flat list serves Apply, both pointing to the same MaterialState objects.
 */
#include "framework/tweening/MaterialColorTweener.h"

#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "framework/tweening/ColorEquality.h"

namespace OrvexGameUtils {

using engine::Color;
using engine::Material;
using engine::Renderer;

// The two state lists are left out on purpose, since they point to the other object's renderers
// and private copies. A setting added to the class must be added here too, or copies will lose it.
MaterialColorTweener::MaterialColorTweener(const MaterialColorTweener& other)
    : engine::Cloneable<MaterialColorTweener, ColorTweener>(other),
      colorizationShadersOnly(other.colorizationShadersOnly),
      captureChildren(other.captureChildren),
      excludeTrails(other.excludeTrails),
      excludeSprites(other.excludeSprites),
      excludeMeshes(other.excludeMeshes),
      excludeSkins(other.excludeSkins),
      useRendererList(other.useRendererList),
      manualRendererList(other.manualRendererList),
      materialOptimizer(other.materialOptimizer) {}

void MaterialColorTweener::OnInitComponent() {
    ColorTweener::OnInitComponent();
    CollectMaterials();
}

Color MaterialColorTweener::Desaturate(const Color& c) {
    // The largest channel is kept as brightness: (0.2, 0.6, 0.4) becomes a grey of 0.6.
    const float value = engine::Mathf::Max(c.r, engine::Mathf::Max(c.g, c.b));
    return {value, value, value, 1.0f};
}

bool MaterialColorTweener::IsExcluded(const Renderer* renderer) const {
    // Particle renderers are left out whatever the switches say.
    if (dynamic_cast<const engine::ParticleSystemRenderer*>(renderer)) return true;
    if (excludeSkins && dynamic_cast<const engine::SkinnedMeshRenderer*>(renderer)) return true;
    if (excludeMeshes && dynamic_cast<const engine::MeshRenderer*>(renderer)) return true;
    if (excludeTrails && dynamic_cast<const engine::TrailRenderer*>(renderer)) return true;
    if (excludeSprites && dynamic_cast<const engine::SpriteRenderer*>(renderer)) return true;
    return renderer->materialCount() == 0;
}

bool MaterialColorTweener::IsDriven(const Material* material) const {
    if (!material) return false;
    if (!colorizationShadersOnly) return true;
    // A substring match, so the tag may stand anywhere in the shader name.
    return material->shaderName().find(COLORIZATION_SHADER_TAG) != std::string::npos;
}

void MaterialColorTweener::CollectRenderers(std::vector<Renderer*>& out) const {
    // The manual list takes precedence over captureChildren; entries whose renderer is gone are
    // skipped.
    if (useRendererList) {
        for (const auto& ref : manualRendererList) {
            if (Renderer* renderer = ref.Get()) out.push_back(renderer);
        }
    } else if (captureChildren) {
        gameObject()->GetComponentsInChildren(true, out);
    } else {
        gameObject()->GetComponents(out);
    }
}

void MaterialColorTweener::CollectRenderer(Renderer* renderer) {
    if (IsExcluded(renderer)) return;
    const int colorId = Material::PropertyToID(Material::COLOR_PROPERTY);
    RendererState state;
    for (int slot = 0; slot < renderer->materialCount(); ++slot) {
        const MaterialPtr& base = renderer->sharedMaterials()[static_cast<size_t>(slot)];
        if (!IsDriven(base.get())) continue;
        auto material = std::make_shared<MaterialState>();
        material->colorPropId = colorId;
        // The copy is only prepared here. The renderer keeps showing its own material until
        // OnStartTween installs the copy.
        material->materialInstance = std::make_shared<Material>(*base);
        material->materialInstance->SetName(base->name() + " (Instance)");
        material->originalMaterial = base;
        material->renderer = renderer;
        material->slot = slot;
        material->startColor = material->materialInstance->GetColor(colorId);
        // The grey comes from the base material, not from a tinted copy, so repeated tweens do not
        // darken it step by step.
        material->originalDesaturatedColor = Desaturate(base->GetColor(colorId));
        // Filled at the first driven slot, so a renderer without one leaves no state behind. The
        // size of sharedMatArray is the slot count that later reads are checked against.
        if (state.materialStateList.empty()) {
            state.renderer = renderer;
            state.sharedMatArray = renderer->sharedMaterials();
            state.sharedMatList = state.sharedMatArray;
        }
        // Both lists share this object, so the startColor that OnStartTween refreshes is the one
        // Apply reads.
        materialStateList.push_back(material);
        state.materialStateList.push_back(std::move(material));
    }
    if (!state.materialStateList.empty()) rendererStateList.push_back(std::move(state));
}

void MaterialColorTweener::CollectMaterials() {
    // Collecting again starts afresh: whatever materials the renderers hold at this moment become
    // the new bases.
    rendererStateList.clear();
    materialStateList.clear();
    std::vector<Renderer*> renderers;
    CollectRenderers(renderers);
    for (Renderer* renderer : renderers) CollectRenderer(renderer);
}

void MaterialColorTweener::OnStart(const Color& targetVal) {
    for (RendererState& state : rendererStateList) state.OnStartTween();
}

void MaterialColorTweener::Apply(float t) {
    // Exact at the end, so that every object ending on one colour lands on the same shared variation.
    const float k = engine::Mathf::Clamp01(t);
    for (const auto& material : materialStateList) {
        Material* copy = material->materialInstance.get();
        if (!copy) continue;
        // Read from the copy, so channels switched off by the flags keep their present value.
        const Color current = copy->GetColor(material->colorPropId);
        const Color blend = k >= 1.0f ? endVal : Color::LerpUnclamped(material->startColor, endVal, k);
        // A channel-wise product: grey 0.5 with a blend of (1, 0, 0, 0.8) gives (0.5, 0, 0, 0.8).
        // The grey has alpha 1 and so leaves alpha to the tween.
        const Color tinted = material->originalDesaturatedColor * blend;
        copy->SetColor(material->colorPropId, FilterColor(current, tinted));
    }
}

void MaterialColorTweener::OnFinalStateApplied() {
    ColorTweener::OnFinalStateApplied();
    // Runs once the final colours are in the copies, because the shared materials are chosen by
    // those colours.
    for (RendererState& state : rendererStateList) state.OnFinalStateApplied(materialOptimizer.Get());
}

bool MaterialColorTweener::RendererState::ReadCurrentMaterials() {
    Renderer* target = renderer.Get();
    if (!target) return false;
    // Read afresh so that materials which other code has put into undriven slots survive the
    // write-back.
    target->GetSharedMaterials(sharedMatList);
    // A different count means the stored slot numbers may no longer fit, so the callers leave such
    // a renderer untouched.
    return sharedMatList.size() == sharedMatArray.size();
}

void MaterialColorTweener::RendererState::WriteBack() {
    sharedMatArray = sharedMatList;
    // Uses the renderer without a null check; call it only after ReadCurrentMaterials has returned
    // true.
    renderer->SetSharedMaterials(sharedMatArray);
}

void MaterialColorTweener::RendererState::OnStartTween() {
    if (!ReadCurrentMaterials()) return;
    bool changed = false;
    for (const auto& material : materialStateList) {
        MaterialPtr& slot = sharedMatList[static_cast<size_t>(material->slot)];
        // A tween started while another is running finds the copies already in place and writes
        // nothing.
        if (slot != material->materialInstance) {
            slot = material->materialInstance;
            changed = true;
        }
        // The copy keeps its last colour even while the slot shows a shared material, so the next
        // tween starts from the colour at which the previous one ended.
        material->startColor = material->materialInstance->GetColor(material->colorPropId);
    }
    if (changed) WriteBack();
}

void MaterialColorTweener::RendererState::OnFinalStateApplied(MaterialOptimizer* matOptimizer) {
    if (!ReadCurrentMaterials()) return;
    bool changed = false;
    for (const auto& material : materialStateList) {
        // The private copy is the fallback, used when there is no optimizer or it returns null.
        MaterialPtr next = material->materialInstance;
        const MaterialPtr& base = material->originalMaterial;
        const Color finalColor = material->materialInstance->GetColor(material->colorPropId);
        // The base is tried first and needs no optimizer: a tween back to the base colour restores
        // the base material itself.
        if (base && ColorEquality::Equal(finalColor, base->GetColor(material->colorPropId))) {
            next = base;
        } else if (matOptimizer) {
            if (MaterialPtr shared = matOptimizer->AddVariation(base, finalColor)) next = std::move(shared);
        }
        // The slot is replaced but the copy stays in its MaterialState, ready for the next
        // OnStartTween.
        MaterialPtr& slot = sharedMatList[static_cast<size_t>(material->slot)];
        if (slot != next) {
            slot = std::move(next);
            changed = true;
        }
    }
    if (changed) WriteBack();
}

}  // namespace OrvexGameUtils
