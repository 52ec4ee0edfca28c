#include "progression/OfflineEarningsView.h"

namespace lancers {

// The popup takes the place of any earlier one: the instance created last is the one asked.
void OfflineEarningsView::Awake() {
  inst = this;
  if (view) view->SetActive(false);
}

void OfflineEarningsView::CheckGetEarn() {}

void OfflineEarningsView::ClaimBtn() {}

void OfflineEarningsView::TripleCoinRV() {}

void OfflineEarningsView::TripleCoinCallback(bool rvWatched) {
  (void)rvWatched;
}

void OfflineEarningsView::SaveLastTimeOpened() {}

}  // namespace lancers
