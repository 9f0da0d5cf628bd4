/*
 * Holds the add cell's tap action from SetEmpyMatrial until the cell is destroyed.
 */
#include "client/workbench/ui_enchant_material.h"

#include "platform/widgets/controls/image.h"

namespace corvane {

REGISTER_COMPONENT(UIEnchantMaterial);

void UIEnchantMaterial::Describe(Binder<UIEnchantMaterial>& b) {
    b.FIELD(_goMateriaSelect).OPTIONAL(_sprMaterialIcon).METHOD(OnBtnMaterialSelect);
}

void UIEnchantMaterial::OnCreate() {
    // The icon is an optional binding, hence the check; it starts hidden because this cell shows
    // the add mark instead.
    if (_sprMaterialIcon) _sprMaterialIcon->GetObject()->SetActive(false);
}

void UIEnchantMaterial::OnDestroy() {
    callbackSelect = nullptr;
    callbackClear = nullptr;
}

void UIEnchantMaterial::SetEmpyMatrial(Callback<> action) {
    _goMateriaSelect->SetActive(true);
    callbackSelect = std::move(action);
}

}  // namespace corvane
