// The decoder over small files made for each case: what loads (frames,
// screen, delays, loop limit, every pixel of every composed frame) and what
// is refused, with which error.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "gif/Gif.h"
#include "gif/GifImage.h"
#include "tests/gif/GifTestSupport.h"

using namespace gif_test;

namespace {

using Pictures = std::vector<std::vector<std::string>>;

// One file to build, optionally damage, and decode, with what must come out. Pictures are written
// as rows of colour letters, with a dot where the composed frame is transparent.
struct LoadCase {
  std::string name;
  std::function<Gif()> make;
  // What the file holds, for cases that change the bytes themselves.
  std::function<std::vector<uint8_t>(std::vector<uint8_t>)> edit;
  // How many frames must survive loading, which in the damaged files is fewer than make puts in.
  int frames;
  std::vector<int> delaysMs;  // empty: not checked
  int playLimit;              // -1: not checked
  Pictures pictures;          // every frame
};

// A picture with no frames yet, using Palette as its global table. The rows below rely on the
// letters' places in it, such as K 0, R 1, G 2, B 3, W 4 and M 7.
Gif Screen(int width, int height) {
  Gif g;
  g.width = width;
  g.height = height;
  g.globalColors = Palette;
  return g;
}

// Changes and returns its own copy of the frame, so calls can be nested around Pic. A transparent
// index of -1 means none, and delay is in hundredths of a second as stored in the file.
Frame WithControl(Frame f, int disposal, int transparent = -1, int delay = 0) {
  f.control = true;
  f.disposal = disposal;
  f.transparent = transparent;
  f.delay = delay;
  return f;
}

// Two frames: the left half green, then blue in the middle of the top row
// with magenta as its transparent colour; the first frame leaves its area
// by disposal.
Gif DisposalPair(int disposal) {
  Gif g = Screen(4, 2);
  g.frames.push_back(WithControl(Pic(0, 0, {"GG", "GG"}), disposal));
  // Covers columns 1 to 3 of the top row, with index 7 transparent. If the first frame is kept,
  // the row becomes "GBB."; if it is cleared to background, the green in column 0 goes too and
  // ".BB." remains.
  g.frames.push_back(WithControl(Pic(1, 0, {"BBM"}), 0, 7));
  return g;
}

// Three frames: all green; red over the left half (with disposal); one blue
// pixel. Tells "restore previous" from "restore background".
Gif DisposalTriple(int disposal) {
  Gif g = Screen(4, 2);
  g.frames.push_back(WithControl(Pic(0, 0, {"GGGG", "GGGG"}), 1));
  // This frame's disposal decides what the third one is drawn on. Value 3 brings back the green
  // under the red, giving "GGGB" in the last row; value 2 clears the left half, giving "..GB".
  g.frames.push_back(WithControl(Pic(0, 0, {"RR", "RR"}), disposal));
  g.frames.push_back(Pic(3, 1, {"B"}));
  return g;
}

// Needs at least four bytes. Callers switch the trailer off first, since otherwise one of the four
// bytes removed would be the trailer and not frame data.
std::vector<uint8_t> CutInLastFrame(std::vector<uint8_t> bytes) {
  // Past the last frame's descriptor, inside its data.
  bytes.erase(bytes.end() - 4, bytes.end());
  return bytes;
}

const std::vector<std::string> kThreeRows = {"RGBW", "KRGB", "YCMK"};

std::vector<LoadCase> LoadCases() {
  return {
      {"OneFrame",
       [] {
         // With neither a control block nor a loop block, the delay comes out as the 30 ms minimum
         // and the play limit as 1.
         Gif g = Screen(4, 3);
         g.frames.push_back(Pic(0, 0, kThreeRows));
         return g;
       },
       nullptr, 1, {30}, 1, {kThreeRows}},
      {"SignatureInSmallLetters",
       [] {
         Gif g = Screen(4, 3);
         g.signature = "gif87a";
         g.frames.push_back(Pic(0, 0, kThreeRows));
         return g;
       },
       nullptr, 1, {}, -1, {kThreeRows}},
      {"InterlacedTenRows",
       [] {
         // Ten interlaced rows are stored in the order 0, 8, 4, 2, 6, 1, 3, 5, 7, 9, so every one
         // of the four passes has at least one row.
         Gif g = Screen(1, 10);
         Frame f = Pic(0, 0, {"K", "R", "G", "B", "W", "Y", "C", "M", "R", "G"});
         f.interlaced = true;
         g.frames.push_back(f);
         return g;
       },
       nullptr, 1, {}, -1, {{"K", "R", "G", "B", "W", "Y", "C", "M", "R", "G"}}},
      {"InterlacedTallerThanScreen",  // rows keep their places; those below are dropped
       [] {
         // The passes have to follow the frame's own ten rows. Row 8 is stored second and must be
         // dropped; working from the screen's five rows would put its pixels on row 4.
         Gif g = Screen(2, 5);
         Frame f = Pic(0, 0, {"KR", "RG", "GB", "BW", "WY", "YC", "CM", "MK", "KK", "RR"});
         f.interlaced = true;
         g.frames.push_back(f);
         return g;
       },
       nullptr, 1, {}, -1, {{"KR", "RG", "GB", "BW", "WY"}}},
      {"TallerThanScreenIsCut",
       [] {
         Gif g = Screen(4, 3);
         g.frames.push_back(Pic(0, 0, {"RGBW", "KRGB", "YCMK", "RRRR", "GGGG"}));
         return g;
       },
       nullptr, 1, {}, -1, {kThreeRows}},
      {"LocalTableWins",
       [] {
         // In the global table these two pixels would be black and red, so "BY" shows that the
         // local table was used.
         Gif g = Screen(2, 1);
         Frame f = Pic(0, 0, {"KR"});
         f.localColors = {0x0000FF, 0xFFFF00};  // 0 blue, 1 yellow
         g.frames.push_back(f);
         return g;
       },
       nullptr, 1, {}, -1, {{"BY"}}},
      {"OnlyLocalTables",
       [] {
         Gif g = Screen(2, 1);
         g.globalColors.clear();
         Frame f = Pic(0, 0, {"RK"});
         f.localColors = Palette;
         g.frames.push_back(f);
         return g;
       },
       nullptr, 1, {}, -1, {{"RK"}}},
      {"TransparentColour",
       [] {
         Gif g = Screen(3, 2);
         g.frames.push_back(WithControl(Pic(0, 0, {"RMG", "MMB"}), 0, 7));
         return g;
       },
       nullptr, 1, {}, -1, {{"R.G", "..B"}}},
      {"UncoveredScreenIsBlackWhenOpaque",
       [] {
         Gif g = Screen(4, 3);
         // The frame starts at column 2, row 1 and sticks out to the right and below, so only a 2
         // by 2 corner of it lands on the screen. Nothing is transparent here, so the uncovered
         // rest is black.
         g.frames.push_back(Pic(2, 1, {"RRRR", "RRRR", "RRRR"}));
         return g;
       },
       nullptr, 1, {}, -1, {{"KKKK", "KKRR", "KKRR"}}},
      {"FrameOutsideScreen",
       [] {
         Gif g = Screen(2, 2);
         g.frames.push_back(Pic(0, 0, {"RG", "BW"}));
         // Lies wholly outside the screen but still counts as a frame, and shows the first picture
         // unchanged.
         g.frames.push_back(Pic(10, 10, {"YY", "YY"}));
         return g;
       },
       nullptr, 2, {}, -1, {{"RG", "BW"}, {"RG", "BW"}}},
      {"TransparentInLaterFrameKeepsWhatIsThere", [] { return DisposalPair(1); }, nullptr, 2, {},
       -1, {{"GG..", "GG.."}, {"GBB.", "GG.."}}},
      {"DisposalUnspecifiedKeeps", [] { return DisposalPair(0); }, nullptr, 2, {}, -1,
       {{"GG..", "GG.."}, {"GBB.", "GG.."}}},
      {"DisposalBackgroundClears", [] { return DisposalPair(2); }, nullptr, 2, {}, -1,
       {{"GG..", "GG.."}, {".BB.", "...."}}},
      {"DisposalPreviousRestores", [] { return DisposalTriple(3); }, nullptr, 3, {}, -1,
       {{"GGGG", "GGGG"}, {"RRGG", "RRGG"}, {"GGGG", "GGGB"}}},
      {"DisposalBackgroundInTriple", [] { return DisposalTriple(2); }, nullptr, 3, {}, -1,
       {{"GGGG", "GGGG"}, {"RRGG", "RRGG"}, {"..GG", "..GB"}}},
      {"DisposalBackgroundWithoutTransparentColour",
       [] {
         // No frame names a transparent colour, yet clearing to background must still leave
         // transparent pixels.
         Gif g = Screen(4, 2);
         g.frames.push_back(WithControl(Pic(0, 0, {"GG", "GG"}), 2));
         g.frames.push_back(Pic(3, 1, {"B"}));
         return g;
       },
       nullptr, 2, {}, -1, {{"GG..", "GG.."}, {"....", "...B"}}},
      {"DelaysAndNoLoopBlock",
       [] {
         Gif g = Screen(1, 1);
         // Delays of 0 and 1 hundredths, that is 0 and 10 ms, are both raised to 30. The 50
         // becomes 500 ms, and the last frame, without a control block, gets 30 as well.
         g.frames.push_back(WithControl(Pic(0, 0, {"R"}), 0, -1, 0));
         g.frames.push_back(WithControl(Pic(0, 0, {"G"}), 0, -1, 1));
         g.frames.push_back(WithControl(Pic(0, 0, {"B"}), 0, -1, 50));
         g.frames.push_back(Pic(0, 0, {"W"}));
         return g;
       },
       nullptr, 4, {30, 30, 500, 30}, 1, {{"R"}, {"G"}, {"B"}, {"W"}}},
      {"LoopForever",
       [] {
         Gif g = Screen(1, 1);
         // A stored 0 means no end, and the play limit passes it on as 0.
         g.loop = 0;
         g.frames = {Pic(0, 0, {"R"}), Pic(0, 0, {"G"})};
         return g;
       },
       nullptr, 2, {}, 0, {{"R"}, {"G"}}},
      {"LoopTwice",
       [] {
         Gif g = Screen(1, 1);
         // The stored number counts repeats after the first showing, so 2 gives a play limit of 3.
         g.loop = 2;
         g.frames = {Pic(0, 0, {"R"}), Pic(0, 0, {"G"})};
         return g;
       },
       nullptr, 2, {}, 3, {{"R"}, {"G"}}},
      {"CutInsideSecondFrameKeepsFirst",
       [] {
         Gif g = Screen(2, 1);
         g.frames = {Pic(0, 0, {"RG"}), Pic(0, 0, {"BW"})};
         g.trailer = false;
         return g;
       },
       CutInLastFrame, 1, {}, -1, {{"RG"}}},
      {"MissingTrailer",
       [] {
         Gif g = Screen(2, 1);
         g.frames = {Pic(0, 0, {"RG"})};
         g.trailer = false;
         return g;
       },
       nullptr, 1, {}, -1, {{"RG"}}},
      {"BadCodeInSecondFrameDropsIt",
       [] {
         Gif g = Screen(2, 1);
         // The third frame is sound but must not appear either: reading stops at the bad one, and
         // what came before is kept.
         g.frames = {Pic(0, 0, {"RG"}), Pic(0, 0, {"BW"}), Pic(0, 0, {"YY"})};
         // Clear, a colour, then 7 where the next free code is 6.
         g.frames[1] = WithRawCodes(g.frames[1], {{4, 3}, {1, 3}, {7, 3}});
         return g;
       },
       nullptr, 1, {}, -1, {{"RG"}}},
      {"DataEndingEarlyLeavesColourZero",
       [] {
         Gif g = Screen(4, 3);
         Frame f = Pic(0, 0, kThreeRows);
         // Only 6 of the 12 pixels are encoded. The rest keep index 0, which is black, so row 1
         // reads "KRKK" and row 2 is all K. Running short is accepted here, unlike an invalid
         // code.
         f.rawData = LzwEncode({1, 2, 3, 4, 0, 1}, 3, {});
         g.frames.push_back(f);
         return g;
       },
       nullptr, 1, {}, -1, {{"RGBW", "KRKK", "KKKK"}}},
      {"ZeroSizeFrameEndsTheAnimation",
       [] {
         Gif g = Screen(2, 1);
         // The middle frame is 0 wide. It ends the reading, so the good frame after it isn't
         // loaded.
         g.frames = {Pic(0, 0, {"RG"}), Solid(0, 0, 0, 1, 0), Pic(0, 0, {"BW"})};
         return g;
       },
       nullptr, 1, {}, -1, {{"RG"}}},
      {"UnknownExtensionAfterFrameEndsReading",
       [] {
         Gif g = Screen(2, 1);
         g.frames = {Pic(0, 0, {"RG"}), Pic(0, 0, {"BW"})};
         // 0x21 opens an extension and 0x99 is no known label. After a complete frame this just
         // ends the reading; before the first frame the same bytes are an error.
         g.frames[1].before = {0x21, 0x99, 0};
         return g;
       },
       nullptr, 1, {}, -1, {{"RG"}}},
      {"CommentsAndPlainTextAreSkipped",
       [] {
         Gif g = Screen(2, 1);
         g.frames = {Pic(0, 0, {"RG"})};
         // A comment, a plain text and an application block in turn, each a chain of counted parts
         // ended by 0. The application name is 3 bytes long where 11 is usual, so the reader has
         // to go by the stored count.
         g.frames[0].before = {0x21, 0xFE, 3, 'a', 'b', 'c', 0,
                               0x21, 0x01, 12, 0, 0, 0, 0, 2, 0, 1, 0, 8, 8, 1, 0, 2, 'h', 'i', 0,
                               0x21, 0xFF, 3, 'X', 'Y', 'Z', 1, 7, 0};
         return g;
       },
       nullptr, 1, {}, -1, {{"RG"}}},
      {"StreamWithoutLeadingClear",
       [] {
         Gif g = Screen(4, 3);
         g.frames.push_back(Pic(0, 0, kThreeRows));
         // The decoder must start with a fresh table by itself, as no clear code tells it to.
         g.frames[0].lzw.leadingClear = false;
         return g;
       },
       nullptr, 1, {}, -1, {kThreeRows}},
      {"LastCodesShareTheFinalByte",  // 3-bit codes: the last byte holds two of them
       [] {
         Gif g = Screen(3, 1);
         // Clear is 4, end is 5 and the first free code is 6. Colour 2 adds entry 6 and colour 3
         // adds entry 7, which uses up the 3-bit codes, so the end code is written with 4 bits.
         g.frames.push_back(WithRawCodes(Pic(0, 0, {"RGB"}), {{4, 3}, {1, 3}, {2, 3}, {3, 3}, {5, 4}}));
         return g;
       },
       nullptr, 1, {}, -1, {{"RGB"}}},
      {"RepeatedClearCodes",
       [] {
         Gif g = Screen(3, 1);
         // A clear code may follow another directly and may come between colours. The one before
         // the last colour restarts the table, so the end code is still 3 bits wide, not 4.
         g.frames.push_back(WithRawCodes(
             Pic(0, 0, {"RGB"}), {{4, 3}, {4, 3}, {4, 3}, {1, 3}, {2, 3}, {4, 3}, {3, 3}, {5, 3}}));
         return g;
       },
       nullptr, 1, {}, -1, {{"RGB"}}},
  };
}

class GifLoad : public ::testing::TestWithParam<LoadCase> {};

// Decodes the same bytes twice: first through TGif and its strip, where counts and pixels are
// checked, then through LoadGifStream, where delays, play limit and the still flag are.
TEST_P(GifLoad, FramesDelaysAndPixels) {
  const LoadCase& c = GetParam();
  std::vector<uint8_t> bytes = Encode(c.make());
  // Rows with nullptr here hold an empty function, which tests as false, and are decoded as
  // encoded.
  if (c.edit) bytes = c.edit(bytes);

  TGif gif;
  gif.ReadGif(bytes.data(), bytes.size());
  const TGifStrip strip = gif.BuildStrip();
  // The counts have to be right before the pictures are compared, since the loop below picks
  // frames out of the strip by number.
  ASSERT_EQ(gif.ImageCount(), c.frames);
  ASSERT_EQ(strip.FrameCount, c.frames);
  EXPECT_EQ(strip.Image.Width(), strip.FrameWidth * c.frames);
  EXPECT_EQ(strip.Image.Height(), strip.FrameHeight);
  for (size_t i = 0; i < c.pictures.size(); ++i)
    EXPECT_EQ(FramePicture(strip.Image, strip.Mask.get(), strip.FrameWidth, static_cast<int>(i)),
              c.pictures[i])
        << "frame " << i;

  bool still = false;
  std::unique_ptr<TGIFImage> image = LoadGifStream(bytes.data(), bytes.size(), still);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->FrameTotal(), c.frames);
  // Still means fewer than two frames survived, so an animation cut down to its first frame counts
  // as still too.
  EXPECT_EQ(still, c.frames < 2);
  if (c.playLimit >= 0) {
    EXPECT_EQ(image->PlayLimit(), c.playLimit);
  }
  // Frames count from 1 in FrameAt but from 0 in the expected delays, hence the added 1.
  for (size_t i = 0; i < c.delaysMs.size(); ++i)
    EXPECT_EQ(image->FrameAt(static_cast<int>(i) + 1).DelayMs, c.delaysMs[i]) << "frame " << i;
}

// The row's name becomes part of the test name, so it must be unique and made of letters and
// digits without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, GifLoad, ::testing::ValuesIn(LoadCases()),
                         [](const auto& info) { return info.param.name; });

// A file that must not load, with the code of the error TGif raises for it.
struct RefuseCase {
  std::string name;
  std::function<std::vector<uint8_t>()> file;
  TGifError error;
};

std::vector<uint8_t> Bytes(const Gif& g) { return Encode(g); }

std::vector<RefuseCase> RefuseCases() {
  // A sound file of one frame, 2 by 1, which most rows break in a single place. They capture it by
  // copy because they run after this function has returned, when a reference to it would no longer
  // be valid.
  auto oneFrame = [] {
    Gif g = Screen(2, 1);
    g.frames.push_back(Pic(0, 0, {"RG"}));
    return g;
  };
  return {
      {"Empty", [] { return std::vector<uint8_t>{}; }, geSignature},
      {"OtherSignature",
       [=] {
         Gif g = oneFrame();
         g.signature = "GIF88a";
         return Bytes(g);
       },
       geSignature},
      {"CutInScreenDescriptor",
       [=] {
         std::vector<uint8_t> b = Bytes(oneFrame());
         // The signature takes 6 bytes and the screen descriptor 7. Keeping 9 leaves a good
         // signature and only 3 bytes of the descriptor.
         b.erase(b.begin() + 9, b.end());
         return b;
       },
       geEndOfFile},
      {"NoImage",
       [=] {
         Gif g = oneFrame();
         g.frames.clear();
         return Bytes(g);
       },
       geNoImage},
      {"NoColourTable",
       [=] {
         Gif g = oneFrame();
         // The frame has no local table, so without the global one no colours are left to draw
         // with.
         g.globalColors.clear();
         return Bytes(g);
       },
       geNoColorTable},
      {"UnknownExtensionFirst",
       [=] {
         Gif g = oneFrame();
         g.frames[0].before = {0x21, 0x99, 0};
         return Bytes(g);
       },
       geUnknownExtension},
      {"UnknownBlockFirst",
       [=] {
         Gif g = oneFrame();
         // A block starts with 0x21, 0x2C or 0x3B in a GIF, and this byte is none of them.
         g.frames[0].before = {0x77};
         return Bytes(g);
       },
       geUnknownBlock},
      {"ControlBlockOfWrongSize",
       [=] {
         Gif g = oneFrame();
         // 0xF9 labels the control block, whose size must be 4; the 5 is refused although as many
         // bytes follow.
         g.frames[0].before = {0x21, 0xF9, 5, 0, 0, 0, 0, 0, 0};
         return Bytes(g);
       },
       geExtensionSize},
      {"ControlBlockWithoutTerminator",
       [=] {
         Gif g = oneFrame();
         // The size is right here, but a 9 stands where the closing 0 belongs.
         g.frames[0].before = {0x21, 0xF9, 4, 0, 0, 0, 0, 9};
         return Bytes(g);
       },
       geExtensionTerminator},
      {"BadCodeInOnlyFrame",
       [=] {
         Gif g = oneFrame();
         // These codes merely drop a later frame in the loading cases; with no earlier frame to
         // fall back on, they refuse the file.
         g.frames[0] = WithRawCodes(g.frames[0], {{4, 3}, {1, 3}, {7, 3}});
         return Bytes(g);
       },
       geLzwData},
      {"EndCodeRightAfterClear",
       [=] {
         Gif g = oneFrame();
         // The end code comes before a single pixel. That is an error, whereas data that stops
         // after some pixels is filled up with colour zero.
         g.frames[0] = WithRawCodes(g.frames[0], {{4, 3}, {5, 3}});
         return Bytes(g);
       },
       geLzwData},
      {"CutInOnlyFrame",
       [=] {
         Gif g = oneFrame();
         g.trailer = false;
         return CutInLastFrame(Bytes(g));
       },
       geEndOfFile},
      {"ZeroSizeOnlyFrame",
       [=] {
         Gif g = oneFrame();
         // Two wide but 0 high; the loading cases have a frame of zero width instead, so both
         // directions are covered.
         g.frames[0] = Solid(0, 0, 2, 0, 1);
         return Bytes(g);
       },
       geZeroSize},
      {"ZeroSizeScreen",
       [=] {
         Gif g = oneFrame();
         g.width = 0;
         return Bytes(g);
       },
       geZeroSize},
      {"CodeSizeTooLarge",
       [=] {
         Gif g = oneFrame();
         // Codes start one bit wider than this size, which would be 13 bits, while GIF codes end
         // at 12.
         g.frames[0].minCodeSize = 12;
         g.frames[0].rawData = std::vector<uint8_t>{0, 0};
         return Bytes(g);
       },
       geLzwCodeSize},
      {"HugeScreen",  // 65535 x 65535: refused before any pixel memory is taken
       [=] {
         Gif g = oneFrame();
         // 65535 is the most a 16-bit field can hold. One frame would already take 4294836225
         // pixels, more than a 32-bit int can count, and there are 1001 frames.
         g.width = g.height = 65535;
         for (int i = 0; i < 1000; ++i) g.frames.push_back(Pic(0, 0, {"RG"}));
         return Bytes(g);
       },
       geTooLarge},
      {"ScreenWiderThanAnyPicture",  // 16385 x 1: few pixels, but wider than any picture
       [=] {
         Gif g = oneFrame();
         g.width = 16385;
         g.height = 1;
         return Bytes(g);
       },
       geTooLarge},
      {"TooManyFrames",
       [=] {
         Gif g = Screen(1, 1);
         // The loop includes its upper bound, so it adds one frame more than the limit.
         for (int i = 0; i <= TGif::MaxFrames; ++i) g.frames.push_back(Pic(0, 0, {"R"}));
         return Bytes(g);
       },
       geTooLarge},
  };
}

class GifRefuse : public ::testing::TestWithParam<RefuseCase> {};

TEST_P(GifRefuse, RaisesItsErrorAndLoadsNothing) {
  const RefuseCase& c = GetParam();
  const std::vector<uint8_t> bytes = c.file();
  TGif gif;
  try {
    gif.ReadGif(bytes.data(), bytes.size());
    // Kept inside the try so that a refusal counts whether it comes from reading the file or from
    // building the strip.
    gif.BuildStrip();
    ADD_FAILURE() << "accepted";
  } catch (const EGifError& e) {
    // Only this exception type is caught, so anything else that is thrown fails the test by
    // itself.
    EXPECT_EQ(e.Code, c.error) << e.what();
  }
  bool still = false;
  // The loader reports the same files without throwing: it returns null and sets the flag, which
  // starts as false to show that it was written.
  EXPECT_EQ(LoadGifStream(bytes.data(), bytes.size(), still), nullptr);
  EXPECT_TRUE(still);
}

INSTANTIATE_TEST_SUITE_P(Cases, GifRefuse, ::testing::ValuesIn(RefuseCases()),
                         [](const auto& info) { return info.param.name; });

TEST(GifErrors, MessagesNameTheFault) {
  const std::vector<uint8_t> bytes = [] {
    Gif g = Screen(1, 1);
    g.frames.push_back(Pic(0, 0, {"R"}));
    // One less than the control block's label 0xF9, and unknown to the reader. The message shows
    // it as four hexadecimal digits, 00F8.
    g.frames[0].before = {0x21, 0xF8, 0};
    return Encode(g);
  }();
  TGif gif;
  try {
    gif.ReadGif(bytes.data(), bytes.size());
    ADD_FAILURE() << "accepted";
  } catch (const EGifError& e) {
    EXPECT_STREQ(e.what(), "TGif: unknown extension: 00F8");
  }
  EXPECT_EQ(std::string(EGifError(geEndOfFile, GifErrorText(geEndOfFile)).what()),
            "TGif: Unexpected end of file");
}

TEST(GifQueries, ImageRecordsAndRange) {
  Gif g = Screen(4, 3);
  g.loop = 7;
  // Placed at column 1, row 2, with disposal 2, transparent index 1 and delay 12. These values
  // differ enough that a mixed-up getter shows in the checks below.
  g.frames.push_back(WithControl(Pic(1, 2, {"RG"}), 2, 1, 12));
  g.frames.push_back(Pic(0, 0, {"B"}));
  const std::vector<uint8_t> bytes = Encode(g);
  TGif gif;
  gif.ReadGif(bytes.data(), bytes.size());
  EXPECT_EQ(gif.ScreenWidth(), 4);
  EXPECT_EQ(gif.ScreenHeight(), 3);
  EXPECT_EQ(gif.LoopSetting(), 7);
  EXPECT_EQ(gif.ImageLeft(0), 1);
  EXPECT_EQ(gif.ImageTop(0), 2);
  EXPECT_EQ(gif.ImageWidth(0), 2);
  EXPECT_EQ(gif.ImageHeight(0), 1);
  // TGif returns the stored hundredths of a second; the change to milliseconds and the 30 ms
  // minimum show up in TGIFImage.
  EXPECT_EQ(gif.DelayOf(0), 12);
  EXPECT_EQ(gif.DisposalOf(0), TGifDisposal::gdBackground);
  EXPECT_EQ(gif.TransparentIndexOf(0), 1);
  EXPECT_EQ(gif.ControlBlockOf(1), nullptr);
  // Without a control block the delay reads as 1, not 0, and the transparent index as -1.
  EXPECT_EQ(gif.DelayOf(1), 1);
  EXPECT_EQ(gif.TransparentIndexOf(1), -1);
  EXPECT_TRUE(gif.AnyTransparent());
  // There are two images, so these are the first numbers outside the range on either side.
  for (int bad : {-1, 2}) {
    try {
      gif.ImageLeft(bad);
      ADD_FAILURE() << bad;
    } catch (const EGifError& e) {
      EXPECT_EQ(e.Code, geIndexRange);
    }
  }
}

// Longer streams through the encoder and back: table growth to 12 bits,
// the full table with and without clear codes, every minimum code size.
struct RoundTrip {
  // One encoder setting to run through the decoder, with the size, colour count and interlacing of
  // the test picture.
  std::string name;
  int minCodeSize;
  int colours;
  int width, height;
  LzwOptions lzw;
  bool interlaced;
};

class GifRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(GifRoundTrip, EveryPixelComesBack) {
  const RoundTrip& c = GetParam();
  Gif g;
  g.width = c.width;
  g.height = c.height;
  // The step between colours is odd, so the values stay different after being cut to 24 bits. No
  // two entries share a colour, and a wrong index can't pass unnoticed.
  for (int i = 0; i < c.colours; ++i)
    g.globalColors.push_back(static_cast<uint32_t>(i * 0x010203 + 0x102030) & 0xFFFFFF);
  Frame f;
  f.width = c.width;
  f.height = c.height;
  f.minCodeSize = c.minCodeSize;
  f.lzw = c.lzw;
  f.interlaced = c.interlaced;
  // Noise with runs, so the table both fills and finds long strings.
  uint32_t seed = 12345;
  for (int i = 0; i < c.width * c.height; ++i) {
    // Unsigned arithmetic wraps by definition, so every run and platform gets the same pixels from
    // the fixed seed.
    seed = seed * 1103515245 + 12345;
    // Values 0 to 6. The first three take a new colour and the other four repeat the previous
    // pixel, or use 0 at the very start, where there is none.
    const int run = (seed >> 16) % 7;
    f.pixels.push_back(static_cast<uint8_t>(run < 3 ? (seed >> 8) % c.colours
                                                    : (i > 0 ? f.pixels.back() : 0)));
  }
  g.frames.push_back(f);
  const std::vector<uint8_t> bytes = Encode(g);

  TGif gif;
  gif.ReadGif(bytes.data(), bytes.size());
  const TGifStrip strip = gif.BuildStrip();
  // The only table in the file. Expected pixels are read from it, so they are in the same form as
  // those in the strip.
  const TGifColorTable& table = gif.ColorTables().front();
  // Mismatches are counted and checked once, because the largest picture has 90000 pixels and
  // could otherwise print as many failures.
  int wrong = 0;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (strip.Image.Pixel(x, y) != table.Pixels[f.pixels[y * c.width + x]]) ++wrong;
  EXPECT_EQ(wrong, 0);
}

// With code size 1 the clear code is 2, the end code 3 and the first free code 4, which already
// doesn't fit the starting width of 2 bits. The 300 by 300 row puts 90000 pixels of just four
// colours through one table that isn't cleared when full.
INSTANTIATE_TEST_SUITE_P(
    Cases, GifRoundTrip,
    ::testing::Values(RoundTrip{"TwoColoursCodeSize1", 1, 2, 37, 23, {}, false},
                      RoundTrip{"FourColours", 2, 4, 64, 64, {}, false},
                      RoundTrip{"SixteenInterlaced", 4, 16, 33, 71, {}, true},
                      RoundTrip{"FullTableClears", 8, 256, 128, 128, {}, false},
                      RoundTrip{"FullTableWithoutClear", 8, 256, 128, 128, {true, false}, false},
                      RoundTrip{"NoLeadingClear", 8, 200, 90, 90, {false, true}, false},
                      RoundTrip{"SmallTableWithoutClear", 2, 4, 300, 300, {true, false}, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
