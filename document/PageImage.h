#pragma once
// TPageImage: an IMG of the page, standing at one character of a text
// block, in the line like a large character or floating at the left or
// right of its column. It fetches its picture through the document (and so
// the shared cache) the first time it is sized, settles the size it shows
// (WIDTH and HEIGHT in pixels or percent of the column, else the picture's
// own), and draws the picture, through its mask when it has one, or a
// framed box with the ALT text when the picture is off, pending or broken.
// A linked image gets a one-pixel frame in the link colour unless BORDER=0.
// A picture whose WIDTH and HEIGHT the tag gives in pixels is read from its
// file only when it is first painted: layout needs nothing from it, and a
// long page need not decode the pictures nobody scrolls to.
//
// A GIF of several frames is drawn through the animated image of gif/ and
// joins the document's animations; with ACTIVE it plays only under the
// mouse, and one of two frames shows its second frame there (a rollover
// button). The first image to show a cached GIF plays the cache's object;
// every later one plays a private copy, so each place animates on its own.

#include <memory>
#include <string>

#include "document/InlineObjects.h"
#include "images/ImageKind.h"
#include "platform/core/Bitmap.h"

class TSectionList;
class TGIFImage;

class TPageImage : public TImageObj {
 public:
  explicit TPageImage(TSectionList* document);
  ~TPageImage() override;

  // Called by the builder once the attributes are in: the default side gap
  // of floating images when HSPACE was not given.
  void FinishAttributes(bool sideGapGiven);

  // --- TImageObj ---
  TImageAlign Align() const override { return Placement; }
  int ObjWidth() const override { return FlowWidth; }
  int ObjHeight() const override { return FlowHeight; }
  bool PercentWidth() const override { return AskedWidthPercent; }
  int HSpace() const override { return SideGap; }
  int VSpace() const override { return TopGap; }
  void SetSizeFor(int availWidth, TFontObj* run) override;
  void Draw(plat::Canvas& canvas, int x, int topReference, int baseline, int scrollY) override;
  bool HitTest(int x, int documentY, int& imageX, int& imageY) const override;
  std::string MapName() const override { return ClientMapName; }
  bool HasClientMap() const override { return UsesClientMap; }
  bool IsMap() const override { return ServerMap; }
  void SetHovered(bool on) override;

  // The still picture the image draws (the pending or broken picture
  // included); none before the first sizing and for an animated GIF.
  const plat::Bitmap* CurrentPicture() const { return Picture; }
  // The animated GIF the image plays, or none.
  TGIFImage* Animation() const { return Gif; }
  bool PictureBroken() const;
  // Frames of the picture: 1 for a still picture, the GIF's frames for an
  // animated one, 0 before the first sizing.
  int FrameCount() const;
  // The frame shown now, from 1 (1 for a still picture).
  int CurrentFrame() const;

  // --- from the tag ---
  TImageAlign Placement = TImageAlign::Bottom;
  int SideGap = 0;
  int TopGap = 0;
  bool HoverOnly = false;
  int AskedHeight = 0;
  int AskedWidth = 0;
  bool AskedWidthPercent = false;
  std::string PictureName;
  std::string AltText;
  bool BorderOff = false;
  TTransparency TransparencyKind = trOpaque;
  bool ServerMap = false;
  // The mouse is over the image.
  bool Hovered = false;
  bool UsesClientMap = false;
  std::string ClientMapName;

  // --- settled by sizing and painting ---
  int ShownWidth = 0;
  int ShownHeight = 0;
  bool SizeSettled = false;
  int FlowWidth = 0;
  int FlowHeight = 0;
  bool LinkFrame = false;
  // Surface X and document Y of the picture's corner at the last paint.
  int ShownX = 0;
  int ShownY = 0;

 private:
  void Fetch();
  // The size comes from the tag alone, so the file waits for the first paint.
  bool WaitsForPaint() const;
  void DrawPicture(plat::Canvas& canvas, int x, int y, const plat::Bitmap& picture,
                   const plat::MaskBitmap* mask);

  TSectionList* Document;
  TFontObj* run_ = nullptr;
  const plat::Bitmap* Picture = nullptr;
  const plat::MaskBitmap* PictureMask = nullptr;
  // An animated GIF: the cache's object or ownGif_.
  TGIFImage* Gif = nullptr;
  std::unique_ptr<TGIFImage> ownGif_;
  // The cache key of the use this image holds, empty when it holds none.
  std::string useKey_;
};
