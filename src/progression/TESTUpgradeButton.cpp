/*
 * Turns text typed into the input field into the Health level. Awake subscribes to the field,
 * LevelOf filters the text, and an accepted level goes straight into the scene's UpgradeManager
 * and is saved, with no coins spent.
 */
#include "progression/TESTUpgradeButton.h"

#include <charconv>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "progression/UpgradeManager.h"
#include "services/MatchContext.h"

namespace lancers {

void TESTUpgradeButton::Awake() {
  if (InputField* field = GetComponent<InputField>())
    field->onValueChanged.Subscribe([this](const std::string& value) { OnValueChanged(value); });
}

std::optional<int> TESTUpgradeButton::LevelOf(const std::string& value) {
  int level = 0;
  const char* end = value.data() + value.size();
  const auto [at, error] = std::from_chars(value.data(), end, level);
  // Trailing characters such as "12a" are refused here, and so is empty text, which from_chars
  // reports as an error.
  if (error != std::errc() || at != end) return std::nullopt;
  // Level 0 has no price entry, and beyond the last level there is nothing to be at.
  if (level < 1 || level > UpgradeManager::kMaxLevel) return std::nullopt;
  return level;
}

void TESTUpgradeButton::OnValueChanged(const std::string& value) {
  const std::optional<int> level = LevelOf(value);
  MatchContext* match = MatchContext::Get();
  if (!level || !match || !gameObject().scene()) return;
  UpgradeManager* upgrades = gameObject().scene()->FindObjectOfType<UpgradeManager>();
  if (!upgrades) return;
  // Set before the save. The button's caption follows at the manager's next UpdateData.
  upgrades->lvlHealth = *level;
  match->SaveRecord();
}

}  // namespace lancers
