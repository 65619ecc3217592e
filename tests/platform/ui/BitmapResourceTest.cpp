// The bitmap resources of a program file, read from the file as data.
#include <gtest/gtest.h>

#include "platform/ui/BitmapResource.h"
#include "support/PeImage.h"
#include "support/TempFolder.h"

namespace {

// The .bmp file of a bitmap resource: "BM", the file's size, 0, the pixels' offset, the bytes.
std::string BmpFile(const std::string& dib, std::uint32_t pixels) {
    std::string header = "BM" + std::string(12, '\0');
    qvtest::PeImage::Put(header, 2, static_cast<std::uint32_t>(14 + dib.size()), 4);
    qvtest::PeImage::Put(header, 10, pixels, 4);
    return header + dib;
}

TEST(BitmapResourceTest, FindsTheBitmapByIdAndNothingElse) {
    qvtest::TempFolder folder;
    const std::string two = qvtest::PeImage::SmallBitmap('\x22');
    const std::string seven = qvtest::PeImage::SmallBitmap('\x77');
    folder.Write("controls.ocx", qvtest::PeImage().Bitmap(2, two).Bitmap(7, seven).Bytes());
    folder.Write("plain.txt", "MZ is not enough");
    folder.Write("empty.dll", "");
    folder.Write("none.dll", qvtest::PeImage().Bytes());

    struct Case {
        const char* file;
        long id;
        std::string picture;
    };
    for (const Case& c : std::vector<Case>{{"controls.ocx", 2, BmpFile(two, 54)},
                                           {"controls.ocx", 7, BmpFile(seven, 54)},
                                           {"controls.ocx", 3, ""},
                                           {"controls.ocx", 0, ""},
                                           {"controls.ocx", -2, ""},
                                           {"missing.ocx", 2, ""},
                                           {"plain.txt", 2, ""},
                                           {"empty.dll", 2, ""},
                                           {"none.dll", 2, ""}})
        EXPECT_EQ(ui::BitmapResource::Load(folder.File(c.file), c.id).Bytes(), c.picture) << c.file << " " << c.id;
}

TEST(BitmapResourceTest, AColourTableComesBeforeThePixels) {
    qvtest::TempFolder folder;
    std::string dib = qvtest::PeImage::SmallBitmap('\0');
    qvtest::PeImage::Put(dib, 14, 8, 2);  // 8 bits a pixel: 256 colours of 4 bytes
    dib += std::string(1024, '\x10');
    folder.Write("palette.dll", qvtest::PeImage().Bitmap(1, dib).Bytes());
    EXPECT_EQ(ui::BitmapResource::Load(folder.File("palette.dll"), 1).Bytes(), BmpFile(dib, 54 + 1024));
}

// Every cut of a good file, and every byte of its headers and resource tree spoiled, gives a
// picture or nothing but never reads outside the file.
TEST(BitmapResourceTest, DamagedFilesGiveNothingAndReadNothingOutside) {
    qvtest::TempFolder folder;
    const std::string good = qvtest::PeImage().Bitmap(2, qvtest::PeImage::SmallBitmap('\x22')).Bytes();
    for (std::size_t size = 0; size < good.size(); ++size) {
        folder.Write("cut.dll", good.substr(0, size));
        EXPECT_TRUE(ui::BitmapResource::Load(folder.File("cut.dll"), 2).Empty()) << size;
    }
    for (std::size_t at = 0; at < 0x200 + 120; ++at) {
        std::string spoiled = good;
        spoiled[at] = '\xFF';
        folder.Write("spoiled.dll", spoiled);
        ui::BitmapResource::Load(folder.File("spoiled.dll"), 2);
    }
}

}  // namespace
