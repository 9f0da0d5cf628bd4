// The cell at the end of the equipment enchant tab's material grid that adds materials: a tap runs the tab's action,
// which opens the material picker.
#pragma once

#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Image;

class UIEnchantMaterial : public Component {
public:
    static void Describe(Binder<UIEnchantMaterial>& b);
    static constexpr std::string_view kTemplate = "UIEnchantMaterial";

    Ref<Object> _goMateriaSelect;
    Ref<Image> _sprMaterialIcon;
    Callback<> callbackSelect, callbackClear;

    void OnCreate() override;
    void OnDestroy() override;
    void SetEmpyMatrial(Callback<> action);
    void OnBtnMaterialSelect() { callbackSelect(); }
};

}  // namespace corvane
