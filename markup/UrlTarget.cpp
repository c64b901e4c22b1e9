/*
 * Sets and clears a link's address and target frame together, as one pair.
 */
#include "markup/UrlTarget.h"

void TUrlTarget::SetAddressAndTarget(const std::string& address, const std::string& targetFrame) {
  Address = address;
  TargetFrame = targetFrame;
}

void TUrlTarget::ResetAddress() {
  Address.clear();
  TargetFrame.clear();
}
