#pragma once
// What a page names, as the builder keeps it: the links, pictures, page
// background, image-map areas and character-set declarations of a page,
// each with the line of its tag. A builder given a list fills it while it
// builds (TPageParser::References); the disc checker reads it, so that the
// checker sees exactly what the menu would act on (a map that is never
// closed, an AREA with too few numbers or an empty HREF names nothing).

#include <string>
#include <vector>

enum class TReferenceKind {
  Link,        // A HREF
  Picture,     // IMG SRC
  Background,  // BODY BACKGROUND
  MapArea,     // AREA HREF of a map the page keeps
  Charset,     // META HTTP-EQUIV="content-type": Name is its CONTENT
};

struct TPageReference {
  TReferenceKind Kind = TReferenceKind::Link;
  // The address or picture name as the page wrote it (page bytes).
  std::string Name;
  // Link text (spaces folded, at most kMaxText bytes) or a picture's ALT.
  std::string Text;
  int Line = 1;
  // The code page of the font in force at the tag: the one the page's
  // bytes (and the file names in them) are written in.
  int CodePage = 1252;
  // Pictures: the WIDTH and HEIGHT the page asked for in pixels (0: none,
  // or a percentage).
  int AskedWidth = 0;
  int AskedHeight = 0;

  static constexpr size_t kMaxText = 60;
};

using TPageReferences = std::vector<TPageReference>;
