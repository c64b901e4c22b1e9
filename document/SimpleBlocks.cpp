/*
 * Gives the small blocks their heights and their part in copied text, and draws the horizontal
 * rule. UpdateMetrics derives BlockHeight from the document's base font size, and THorzLine::Paint
 * needs that height for its clip test and to centre the rule. In copied text each of these blocks
 * is one empty line.
 */
#include "document/SimpleBlocks.h"

#include <cctype>

#include "document/IndentManager.h"
#include "document/SectionList.h"
#include "document/SelText.h"
#include "document/SharedRoutines.h"
#include "markup/Attributes.h"
#include "markup/ParseColor.h"
#include "platform/core/Geometry.h"

namespace {

// Heights are written for a base size of 12: at a base size of 18, 14 becomes 21. Without a
// document the value stays as it is.
int Scaled(const TSectionList* document, int value) {
  return plat::MulDiv(value, document ? document->BaseFontSize : 12, 12);
}

}  // namespace

void TParagraphSpace::CollectSelectedText(SelTextCount& collector) {
  FeedLine(collector, nullptr, 0);
}
void TParagraphSpace::UpdateMetrics() { BlockHeight = Scaled(Document, 14); }

void THeadingSpace::CollectSelectedText(SelTextCount& collector) {
  FeedLine(collector, nullptr, 0);
}
void THeadingSpace::UpdateMetrics() {
  // Level 4 and levels outside 1 to 6 keep this value.
  int n = 8;
  switch (HeadingLevel) {
    case 1: n = 16; break;
    case 2: n = 12; break;
    case 3: n = 10; break;
    case 5: n = 6; break;
    case 6: n = 4; break;
    default: break;
  }
  BlockHeight = Scaled(Document, n);
}

THorzLine::THorzLine(TSectionList* document, const TAttributeList& attributes)
    : TSectionBase(document) {
  for (const TAttribute* a : attributes) {
    switch (a->Symbol) {
      case haAlign: {
        std::string v = a->TextValue.substr(0, 10);
        for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (v == "left") RuleAlign = 1;
        else if (v == "right") RuleAlign = 3;
        break;
      }
      case haWidth:
        if (a->NumValue > 0) {
          if (a->IsPercent()) {
            // A percentage above 100 is not stored; if RuleWidth is still -1, Paint then treats
            // the rule as having no width given.
            if (a->NumValue <= 100) RuleWidth = a->NumValue;
            PercentWidth = true;
          } else {
            RuleWidth = a->NumValue;
          }
        }
        break;
      case haSize:
        if (a->NumValue >= 1 && a->NumValue <= 20) Thickness = a->NumValue;
        break;
      case haColor: {
        auto color = ParseColor(a->TextValue);
        HasRuleColor = color.has_value();
        RuleColor = color.value_or(0);
        break;
      }
      case haNoshade: NoShade = true; break;
      default: break;
    }
  }
}

void THorzLine::CollectSelectedText(SelTextCount& collector) {
  FeedLine(collector, nullptr, 0);
}
// The default thickness of 2 adds nothing; each further pixel makes the block one pixel taller.
void THorzLine::UpdateMetrics() { BlockHeight = Scaled(Document, 20) + Thickness - 2; }

int THorzLine::Paint(plat::Canvas& canvas, const plat::TRect& clip, int y, int x,
                     IndentManager& indents) {
  int result = TSectionBase::Paint(canvas, clip, y, x, indents);
  int top = y - Document->ScrollY;
  if (top + BlockHeight < clip.Top || top >= clip.Bottom) return result;
  int left = indents.LeftEdgeAt(y), right = indents.RightEdgeAt(y);
  if (RuleWidth < 0) {
    left += 10;
    right -= 10;
  } else {
    // Between edges 0 and 500, a width of 50 percent gives 250 pixels; centred, the rule runs from
    // 125 to 375.
    int w = PercentWidth ? plat::MulDiv(right - left, RuleWidth, 100) : RuleWidth;
    if (RuleAlign == 2) left += (right - left - w) / 2;
    else if (RuleAlign == 3) left = right - w;
    right = left + w;
  }
  top += (BlockHeight - Thickness) / 2;
  // A coloured rule is a plain filled bar and returns before the bevel, so NoShade makes no
  // difference to it.
  if (HasRuleColor) {
    canvas.SetBrushStyle(plat::BrushStyle::bsSolid);
    canvas.SetBrushColor(RuleColor | plat::PaletteRelative);
    canvas.FillRect({left, top, right, top + Thickness});
    return result;
  }
  bool light = IsWhitePage(Document->BackColor);
  // A one-bit canvas has no shades for a bevel, so the outline is black there, as with NoShade.
  bool flat = NoShade || canvas.ColorDepth() == 1;
  canvas.SetPenColor(flat ? plat::clBlack : plat::clBtnShadow);
  canvas.MoveTo(left, top + Thickness);
  canvas.LineTo(left, top);
  canvas.LineTo(right, top);
  canvas.SetPenColor(flat ? plat::clBlack : light ? plat::clSilver : plat::clBtnHighlight);
  canvas.LineTo(right, top + Thickness);
  canvas.LineTo(left, top + Thickness);
  return result;
}
