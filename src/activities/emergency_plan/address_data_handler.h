#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace talvo {

class RuleReport;
class InputField;

/// The home address being typed in the address step: street, baranggay and city follow their
/// input fields as they change. The manager sets them from a loaded plan too.
///
/// The texts are the family's own: they are not authored fields (no reflection, so no
/// listing, recording or dump shows them).
class AddressDataHandler : public Component {
  public:
    Ref<InputField> streetInputField;
    Ref<InputField> baranggayInputField;
    Ref<InputField> cityInputField;
    std::string street;
    std::string baranggay;
    std::string city;

    /// Follows the fields from the moment the scene is made, so no typing is missed.
    void Awake() override;

    void OnChangeStreet(std::string text) { street = std::move(text); }
    void OnChangeBaranggay(std::string text) { baranggay = std::move(text); }
    void OnChangeCity(std::string text) { city = std::move(text); }

    /// What `talvo check` warns about: the pieces the plan needs, and its fields kept private.
    static void Rules(const AddressDataHandler& component, RuleReport& report);

    template <class V>
    void Fields(V& v) {
        v("streetInputField", streetInputField);
        v("baranggayInputField", baranggayInputField);
        v("cityInputField", cityInputField);
    }
    template <class M>
    static void Methods(M& m) {
        m("OnChangeStreet", &AddressDataHandler::OnChangeStreet);
        m("OnChangeBaranggay", &AddressDataHandler::OnChangeBaranggay);
        m("OnChangeCity", &AddressDataHandler::OnChangeCity);
    }
};

}  // namespace talvo
