#pragma once
// TUrlTarget: a link's address and the frame it is meant for, as the page
// wrote them. The parser fills one for the link being read; every link run
// and image-map area keeps its own copy, and a hit test hands back a copy.

#include <string>
#include <utility>

class TUrlTarget {
 public:
  TUrlTarget() = default;
  TUrlTarget(std::string address, std::string targetFrame)
      : Address(std::move(address)), TargetFrame(std::move(targetFrame)) {}

  void SetAddressAndTarget(const std::string& address, const std::string& targetFrame);
  // Empties both: the parser calls it when a link ends.
  void ResetAddress();

  bool operator==(const TUrlTarget&) const = default;

  // The HREF value as the parser stored it.
  std::string Address;
  // The TARGET value; empty when the link names no frame.
  std::string TargetFrame;
};
