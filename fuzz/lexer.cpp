// Feeds arbitrary bytes to the page lexer as a page and reads it the way the
// builder does: PRE and NOBR switch the white-space modes, TEXTAREA content
// and SCRIPT/STYLE bodies go through their own readers, and include comments
// get a small text for some commands. Besides the sanitizers, it checks that
// every character points back into the page and that reading ends.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "parser/HtmlLexer.h"

namespace {

class TFuzzLexer : public THtmlLexer {
 public:
  void Run(std::string page) {
    IncludeHandler = [](TPageView*, const std::string& command, std::vector<std::string> params,
                        std::string& text) {
      if (command == "include")
        text = "<b>included</b> &amp; <!--#include file=x --> text";
      else if (command == "tag")
        text = "<td width=50% align=center";
      else if (command == "comment")
        text = "<!-- still open";
      else if (!params.empty())
        text = params.front();
    };
    const size_t size = page.size();
    try {
      BeginText(std::move(page));
      // Each step consumes at least one character of the page or of an
      // included text; includes add at most 60 characters per 10 of page.
      const size_t limit = 16 * size + 64;
      for (size_t steps = 0; Read(size); ++steps)
        if (steps > limit) std::abort();  // stuck
    } catch (const EParseError&) {
    }
  }

 private:
  void Check(size_t size) const {
    for (int32_t p : Token.Positions())
      if (p < 0 || static_cast<size_t>(p) >= size) std::abort();
  }

  // One step as the builder would take it; false at the end of the page.
  bool Read(size_t size) {
    NextSymbol();
    Check(size);
    switch (Symbol) {
      case hsEof:
        return false;
      case hsPre:
        KeepWhite = true;
        break;
      case hsPreEnd:
        KeepWhite = false;
        break;
      case hsNobr:
        NoBreak = true;
        break;
      case hsNobrEnd:
        NoBreak = false;
        break;
      case hsTextarea:
        do {
          std::string text = NextTextAreaSymbol();
          if (text != Token.Chars()) std::abort();
          Check(size);
        } while (Symbol != hsEof && Symbol != hsTextareaEnd);
        // The builder skips to the ">" of the end tag.
        while (RawChar != '>' && RawChar != EndMarker) NextChar();
        NextChar();
        break;
      case hsScript:
      case hsStyle:
        InScript = true;
        do {
          NextScriptSymbol();
          Check(size);
        } while (Symbol != hsEof && Symbol != hsScriptEnd && Symbol != hsStyleEnd);
        InScript = false;
        break;
      default:
        break;
    }
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzLexer lexer;
  lexer.Run(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
