/*
 * Holds one decoder pointer for PNG and one for JPEG; DecoderFor returns null until SetDecoder has
 * filled that slot.
 */
#include "platform/core/PictureDecoder.h"

namespace plat {

namespace {
PictureDecoder* g_png = nullptr;
PictureDecoder* g_jpeg = nullptr;

PictureDecoder*& Slot(PictureFormat format) {
  return format == PictureFormat::Png ? g_png : g_jpeg;
}
}  // namespace

PictureDecoder* DecoderFor(PictureFormat format) { return Slot(format); }
void SetDecoder(PictureFormat format, PictureDecoder* decoder) { Slot(format) = decoder; }

}  // namespace plat
