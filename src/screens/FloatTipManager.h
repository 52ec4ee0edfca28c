/*
 * Declares the component behind the static Show, which forwards to the instance held in Single and
 * does nothing while there is none. Awake fills that slot, and showTip shows nothing unless
 * prefabTip is set.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Single.h"
#include "platform/core/Template.h"

namespace lancers {

// Short floating messages that rise and vanish.
class FloatTipManager : public Behaviour {
 private:
  std::vector<Ref<GameObject>> tips_;

 public:
  std::shared_ptr<Template> prefabTip;

  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("prefabTip", &FloatTipManager::prefabTip);
  }

  static FloatTipManager* inst() { return Single<FloatTipManager>::Get(); }
  static void Show(const std::string& msg, float staySeconds);

  void Awake() override;
  void showTip(const std::string& msg, float staySeconds);
};

}  // namespace lancers
