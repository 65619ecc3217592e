#pragma once
// A bitmap resource of a Windows program file (.dll, .ocx, .exe), read from the file as data:
// the file is opened read-only as a PE image, its resource tree is followed to the RT_BITMAP
// (type 2) resource with the integer id asked for, in its first language, and the resource's
// bytes (a device-independent bitmap without a file header) are given a BITMAPFILEHEADER, so
// that the picture is a .bmp file's bytes. The file is never loaded as a library and none of its
// code runs. A missing or unreadable file, a file that is no PE image, one without resources or
// without that bitmap, and a resource whose offsets point outside the file all give the empty
// picture.
#include <string>

#include "platform/ui/Picture.h"

namespace ui::BitmapResource {

inline constexpr long RT_BITMAP = 2;

Picture Load(const std::string& path, long id);

}  // namespace ui::BitmapResource
