// A form control of the page in the live window: the edit box takes what is
// typed into it, and its own copy gives the text back.
#include <gtest/gtest.h>

#include <string>

#include "tests/gui/LiveMenuTest.h"
#include "tests/support/JsonValue.h"

namespace {

using gui::Eventually;
using gui::LiveMenuTest;
using testing_support::JsonValue;

class FormTypingTest : public LiveMenuTest {
 protected:
  // The middle of the first control of the start page, in window-client
  // coordinates, as tolvane-render lays it out for the live window.
  plat::TPoint FirstControl() {
    plat::TSize client = menu_->ClientSize();
    gui::CommandResult r = gui::RunCommand(
        {std::string(TOLVANE_BINARY_DIR) + "/apps/tolvane-render", disc_.Path("tolv.htm"),
         "--size", std::to_string(client.Width) + "x" + std::to_string(client.Height), "--json",
         "-"},
        30000);
    EXPECT_EQ(r.status, 0);
    JsonValue dump = JsonValue::Parse(r.output);
    const JsonValue& panel = dump["page"]["panel"];
    const JsonValue& control = dump["blocks"][0]["controls"][0];
    int scrollY = static_cast<int>(dump["page"]["scrollY"].Int());
    return {static_cast<int>(panel["left"].Int() + control["left"].Int() +
                             control["width"].Int() / 2),
            static_cast<int>(panel["top"].Int() + control["top"].Int() - scrollY +
                             control["height"].Int() / 2)};
  }
};

TEST_F(FormTypingTest, TypedTextIsTheEditBoxValue) {
  disc_.Write("tolv.htm", "<html><body><input name=q size=20></body></html>");
  ASSERT_NO_FATAL_FAILURE(StartMenu());
  plat::TPoint edit = FirstControl();
  menu_->Focus();
  menu_->Click(edit.X, edit.Y);
  menu_->Keys({"h", "e", "l", "l", "o", "BackSpace", "p"});
  // Select the box's text with the keys and copy it with the box's own copy.
  menu_->Keys({"Home", "shift+End"});
  menu_->KeyDown("ctrl");
  menu_->Keys({"c"});
  menu_->KeyUp("ctrl");
  std::string copied;
  EXPECT_TRUE(Eventually([&] { return (copied = gui::ClipboardText()) == "hellp"; }))
      << "the clipboard holds \"" << copied << "\"";
  EXPECT_TRUE(menu_->Running());
}

}  // namespace
