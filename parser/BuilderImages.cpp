// IMG: a picture object in the current text block.
#include <algorithm>
#include <cstdlib>

#include "document/PageImage.h"
#include "document/Section.h"
#include "document/SharedRoutines.h"
#include "parser/PageParser.h"

namespace {

// ASCII upper case, for USEMAP names.
std::string Upper(std::string s) {
  // Bytes outside a to z, those above 127 included, stay as they are whatever the locale.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

}  // namespace

// Works from the attributes of the current tag, which is IMG or, by way of FormControl, an INPUT
// of type image. It does not advance the lexer; that is left to the caller.
void TPageParser::PlaceImage(int level) {
  EnsureBlock(level);
  auto image = std::make_unique<TPageImage>(Document);
  // Lets FinishAttributes tell HSPACE=0 from no HSPACE at all.
  bool sideGapGiven = false;
  // A repeated attribute: the last one counts.
  for (const TAttribute* a : Attributes) {
    switch (a->Symbol) {
      case haSrc: image->PictureName = a->TextValue; break;
      case haAlt: image->AltText = a->TextValue; break;
      case haAlign:
        // An unknown keyword changes nothing, so an earlier ALIGN in the same tag keeps its
        // effect.
        if (a->ValueIs("TOP")) image->Placement = TImageAlign::Top;
        else if (a->ValueIs("MIDDLE") || a->ValueIs("ABSMIDDLE")) image->Placement = TImageAlign::Middle;
        else if (a->ValueIs("LEFT")) image->Placement = TImageAlign::Left;
        else if (a->ValueIs("RIGHT")) image->Placement = TImageAlign::Right;
        break;
      case haBorder: image->BorderOff = a->NumValue == 0; break;
      case haWidth:
        if (a->IsPercent()) {
          // A percentage outside 1 to 100 is ignored as a whole: WIDTH=50 followed by WIDTH=150%
          // stays at 50 pixels.
          if (a->NumValue >= 1 && a->NumValue <= 100) {
            image->AskedWidth = a->NumValue;
            image->AskedWidthPercent = true;
          }
        } else {
          image->AskedWidth = a->NumValue;
          image->AskedWidthPercent = false;
        }
        break;
      case haHeight: image->AskedHeight = std::max(1, a->NumValue); break;
      case haHspace:
        // The sign is dropped and the gap capped at 40, so -12 gives 12 and 400 gives 40. Going
        // through long long keeps the absolute value of the smallest int from overflowing.
        image->SideGap = static_cast<int>(std::min<long long>(40, std::llabs(a->NumValue)));
        sideGapGiven = true;
        break;
      case haVspace:
        image->TopGap = static_cast<int>(std::min<long long>(40, std::llabs(a->NumValue)));
        break;
      case haTransp: image->TransparencyKind = trLowerLeft; break;
      case haIsmap: image->ServerMap = true; break;
      case haUsemap: {
        image->UsesClientMap = true;
        std::string name = Upper(TrimControlChars(a->TextValue));
        // "#map1" becomes "MAP1", while a lone "#" is kept because nothing would be left of it.
        if (name.size() > 1 && name[0] == '#') name.erase(0, 1);
        image->ClientMapName = name;
        break;
      }
      case haActive: image->HoverOnly = true; break;
      default: break;
    }
  }
  // A negative WIDTH in pixels asks for nothing.
  if (!image->AskedWidthPercent && image->AskedWidth < 0) image->AskedWidth = 0;
  // Runs after the loop because attributes may come in any order.
  image->FinishAttributes(sideGapGiven);
  image->HostCell = CurrentCell;
  if (TPageReference* reference = AddReference(TReferenceKind::Picture, image->PictureName)) {
    reference->Text = image->AltText;
    // A percentage is recorded as 0 so that it can't be mistaken for a pixel count.
    reference->AskedWidth = image->AskedWidthPercent ? 0 : image->AskedWidth;
    reference->AskedHeight = image->AskedHeight;
    // A picture supplies the link's text only while the link has none yet. Without ALT the words
    // "[picture]" stand in, so a link around a bare picture still has a text.
    if (openLinkReference_ >= 0 && (*References)[static_cast<size_t>(openLinkReference_)].Text.empty())
      AddLinkText(image->AltText.empty() ? "[picture]" : image->AltText);
  }
  CurrentSection->PlaceImageObject(std::move(image), NoBreak, TagPos);
}
