#include "platform/core/MappedFile.h"

#include <windows.h>

namespace plat {

std::shared_ptr<const MappedFile> MappedFile::Open(const std::string& path) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  LARGE_INTEGER size{};
  const void* data = nullptr;
  if (::GetFileSizeEx(file, &size) && size.QuadPart > 0 &&
      static_cast<unsigned long long>(size.QuadPart) <= SIZE_MAX) {
    if (HANDLE mapping = ::CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr)) {
      data = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
      ::CloseHandle(mapping);  // the view keeps the mapping
    }
  }
  ::CloseHandle(file);
  if (!data) return nullptr;
  return std::shared_ptr<const MappedFile>(
      new MappedFile(static_cast<const uint8_t*>(data), static_cast<size_t>(size.QuadPart)));
}

MappedFile::~MappedFile() { ::UnmapViewOfFile(data_); }

}  // namespace plat
