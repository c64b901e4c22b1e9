/*
 * Runs the main form on a headless system for the length of one test. SetUp installs the system
 * and changes the current directory; Start then builds, shows and paints the form, which ClickLink
 * and Clipboard's callers rely on.
 */
#include "tests/support/MenuFixture.h"

#include <climits>
#include <filesystem>
#include <system_error>

#include "platform/core/Application.h"
#include "platform/core/CodePage.h"
#include "tests/support/LinkLocator.h"

namespace testing_support {

void MenuFixture::SetUp() {
  system_ = &plat::headless::HeadlessSystem::Install();
  plat::Application().SetTitle("Tolvane");
  std::error_code error;
  savedDirectory_ = std::filesystem::current_path(error).string();
  std::filesystem::current_path(elsewhere_.Folder(), error);
  ASSERT_FALSE(error) << error.message();
}

void MenuFixture::TearDown() {
  // The form goes first, and the process leaves elsewhere_ before that folder is deleted with the
  // fixture's members; Windows will not remove a current directory.
  form_.reset();
  std::error_code ignored;
  if (!savedDirectory_.empty()) std::filesystem::current_path(savedDirectory_, ignored);
}

TfmMain& MenuFixture::Start() {
  form_ = std::make_unique<TfmMain>(disc_.Folder());
  plat::Application().SetMainForm(form_.get());
  form_->Show();
  system_->RunPosted();
  Paint();
  return *form_;
}

void MenuFixture::ClickLink(const std::string& address) {
  Paint();
  auto point = LinkPoint(View(), address);
  ASSERT_TRUE(point.has_value()) << "no link to " << address << " is drawn";
  system_->Click(*form_, point->X, point->Y);
  Paint();
}

std::string MenuFixture::Clipboard() const { return plat::FromUtf16(system_->clipboard); }

}  // namespace testing_support
