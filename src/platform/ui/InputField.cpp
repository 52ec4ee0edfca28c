/*
 * Typed, assigned and loaded text all passes through Apply, which cuts it to the limit, stores it,
 * updates the label and last raises the event, so listeners see the new state.
 */
#include "platform/ui/InputField.h"

#include "platform/render_backend/Utf8.h"
#include "platform/input/Input.h"

namespace lancers {

void InputField::Apply(std::string value, bool notify) {
  if (characterLimit > 0) {
    auto points = render_backend::DecodeUtf8(value);
    if (points.size() > static_cast<size_t>(characterLimit)) {
      std::string cut;
      for (int i = 0; i < characterLimit; ++i) render_backend::AppendUtf8(cut, points[i]);
      value = std::move(cut);
    }
  }
  // Compared after the cut: with limit 3, typing D after "ABC" is cut back to "ABC" and raises
  // nothing.
  bool changed = value != text_;
  text_ = std::move(value);
  if (Text* label = textComponent.get()) label->text = text_;
  if (notify && changed) onValueChanged.Raise(text_);
}

void InputField::SetText(const std::string& value) {
  Apply(value, true);
}
void InputField::SetTextWithoutNotify(const std::string& value) {
  Apply(value, false);
}

void InputField::Awake() {
  // Loaded text was written straight to the field, so the limit and the label are applied now,
  // silently.
  Apply(text_, false);
}

void InputField::TypeKeys(const Input& input) {
  std::string value = text_;
  if (input.keyDown("Backspace")) {
    // Removes a whole code point, not one byte of it.
    auto points = render_backend::DecodeUtf8(value);
    if (!points.empty()) points.pop_back();
    value.clear();
    for (char32_t c : points) render_backend::AppendUtf8(value, c);
  }
  char key[2] = {0, 0};
  for (char c = '0'; c <= '9'; ++c)
    if (key[0] = c; input.keyDown(key)) value += c;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (key[0] = c; input.keyDown(key)) value += c;
  if (input.keyDown("Space")) value += ' ';
  // Several keys in one frame make a single change and at most one event.
  if (value != text_) SetText(value);
}

}  // namespace lancers
