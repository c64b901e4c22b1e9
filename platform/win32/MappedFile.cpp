/*
 * Maps a whole file read-only into memory and hands it out as a shared object whose destructor
 * removes the view. Open closes both the file and the mapping handle before it returns, so the
 * view is all that the object has to release. DropPages takes part of the view out of the working
 * set; the view stays mapped, and a later read brings the pages back.
 */
#include "platform/core/MappedFile.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace plat {

std::shared_ptr<const MappedFile> MappedFile::Open(const std::string& path) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  LARGE_INTEGER size{};
  const void* data = nullptr;
  // An empty file cannot be mapped, so it gives null just like a file that fails to open.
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

void MappedFile::DropPages(size_t from, size_t to) const {
  SYSTEM_INFO info{};
  ::GetSystemInfo(&info);
  const uintptr_t page = info.dwPageSize;
  const auto base = reinterpret_cast<uintptr_t>(data_);
  // The start is rounded up and the end down, so a page shared with bytes outside the range stays.
  // With 4096-byte pages and an aligned base, 100 to 9000 drops 4096 to 8192.
  const uintptr_t first = (base + (std::min)(from, size_) + page - 1) / page * page;
  const uintptr_t last = (base + (std::min)(to, size_)) / page * page;
  // Unlocking pages that were never locked takes them out of the working
  // set (the call then reports that they were not locked).
  if (last > first) ::VirtualUnlock(reinterpret_cast<void*>(first), last - first);
}

MappedFile::~MappedFile() { ::UnmapViewOfFile(data_); }

}  // namespace plat
