#pragma once
// A temporary folder that stands for a disc: files are written into it and
// it is removed with everything in it when the object goes.

#include <string>

namespace testing_support {

// A new, empty folder under the system's temporary folder whose name starts
// with the prefix; its full path without a trailing separator. Throws when
// none can be made.
std::string MakeTempFolder(const std::string& prefix);

class TempDisc {
 public:
  TempDisc();
  ~TempDisc();
  TempDisc(const TempDisc&) = delete;
  TempDisc& operator=(const TempDisc&) = delete;

  // The folder, with a trailing separator of this system.
  const std::string& Folder() const { return folder_; }
  // Writes a file (sub-folders are made as needed); returns its full path.
  std::string Write(const std::string& relativePath, const std::string& content);
  // The full name of a file in it, spelled with this system's separator.
  std::string Path(const std::string& relativePath) const;

 private:
  std::string folder_;
};

}  // namespace testing_support
