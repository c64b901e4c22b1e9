#include "tests/support/MenuFixture.h"

#include <unistd.h>

#include <climits>

#include "platform/core/Application.h"
#include "platform/core/CodePage.h"
#include "tests/support/LinkLocator.h"

namespace testing_support {

void MenuFixture::SetUp() {
  system_ = &plat::headless::HeadlessSystem::Install();
  plat::Application().SetTitle("Tolvane");
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer)) savedDirectory_ = buffer;
  ASSERT_EQ(chdir(elsewhere_.Folder().c_str()), 0);
}

void MenuFixture::TearDown() {
  form_.reset();
  if (!savedDirectory_.empty()) (void)chdir(savedDirectory_.c_str());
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
