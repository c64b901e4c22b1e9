#pragma once
// The small blocks the builder puts between text blocks: the space after a
// paragraph, the space around a heading, and the horizontal rule. Their
// heights follow the document's base font size.

#include "document/SectionBase.h"
#include "platform/core/Color.h"

class TAttributeList;

class TParagraphSpace : public TSectionBase {
 public:
  using TSectionBase::TSectionBase;
  const char* KindName() const override { return "TParagraphSpace"; }
  void CollectSelectedText(SelTextCount& collector) override;
  void UpdateMetrics() override;
};

class THeadingSpace : public TSectionBase {
 public:
  THeadingSpace(TSectionList* document, int headingLevel)
      : TSectionBase(document), HeadingLevel(headingLevel) {}
  const char* KindName() const override { return "THeadingSpace"; }
  void CollectSelectedText(SelTextCount& collector) override;
  void UpdateMetrics() override;

  int HeadingLevel;
};

class THorzLine : public TSectionBase {
 public:
  THorzLine(TSectionList* document, const TAttributeList& attributes);
  const char* KindName() const override { return "THorzLine"; }
  void CollectSelectedText(SelTextCount& collector) override;
  int Paint(plat::Canvas& canvas, const plat::TRect& clip, int y, int x,
            IndentManager& indents) override;
  void UpdateMetrics() override;

  int Thickness = 2;
  int RuleWidth = -1;  // pixels, or percent with PercentWidth; -1 when not given
  bool PercentWidth = false;
  plat::TColor RuleColor = 0;
  uint8_t RuleAlign = 2;  // 1 left, 2 centre, 3 right
  bool NoShade = false;
  bool HasRuleColor = false;
};
