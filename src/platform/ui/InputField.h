#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace lancers {

class Input;

// An editable line of text. A click selects it (a press anywhere else deselects); while
// selected, the key-down edges of each frame type into it: "Backspace" first, then the digits,
// the letters "A".."Z" as upper case, then "Space". The window reports no other characters.
// characterLimit (code points, 0 = none) cuts what is set or typed. The text label, when set,
// shows the text. onValueChanged is raised with the new text whenever it changes.
class InputField : public Selectable {
 public:
  int characterLimit = 0;
  Ref<Text> textComponent;
  Event<const std::string&> onValueChanged;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.template Requires<RectTransform>()
        .Field("interactable", &InputField::interactable)
        .Field("text", &InputField::text_)
        .Field("characterLimit", &InputField::characterLimit,
               [](const int& v) {
                 return v >= 0 ? std::string() : std::string("characterLimit must not be negative");
               })
        .Field("textComponent", &InputField::textComponent)
        .Op("SetText", &InputField::SetText);
  }

  const std::string& text() const { return text_; }
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);

  // Types this frame's key-down edges into the text (the event system calls it while selected).
  void TypeKeys(const Input& input);

  void Awake() override;

 private:
  void Apply(std::string value, bool notify);

  std::string text_;
};

}  // namespace lancers
