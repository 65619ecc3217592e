// VB's SavePicture on real picture files written by the test: what stays as it is, what becomes
// a bitmap, and what a failing write leaves behind.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>

#include <jpeglib.h>
#include <sys/stat.h>

#include "platform/ui/Picture.h"
#include "platform/ui/RasterImage.h"
#include "support/TempFolder.h"
#include "support/VbErrors.h"

namespace fs = std::filesystem;

namespace {

std::string Le(std::uint32_t value, int width) {
    std::string bytes;
    for (int i = 0; i < width; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A GIF of `width` x `height` pixels with a four-colour table, coded with a clear code before
// every pixel so that the code size stays at three bits.
std::string Gif(int width, int height, const std::vector<int>& indexes, bool interlaced = false) {
    std::string gif = "GIF89a" + Le(static_cast<std::uint32_t>(width), 2) + Le(static_cast<std::uint32_t>(height), 2);
    gif += std::string("\x81\x00\x00", 3);  // a global table of four entries, background 0
    gif += std::string("\xFF\x00\x00" "\x00\xFF\x00" "\x00\x00\xFF" "\xFF\xFF\xFF", 12);
    gif += std::string("\x21\xF9\x04\x00\x00\x00\x00\x00", 8);  // a graphic control extension
    gif += "\x2C" + Le(0, 2) + Le(0, 2) + Le(static_cast<std::uint32_t>(width), 2) + Le(static_cast<std::uint32_t>(height), 2);
    gif += interlaced ? '\x40' : '\x00';
    gif += '\x02';  // minimum code size
    std::string data;
    std::uint32_t bits = 0;
    int held = 0;
    auto code = [&](int value) {
        bits |= static_cast<std::uint32_t>(value) << held;
        held += 3;
        while (held >= 8) {
            data += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            held -= 8;
        }
    };
    for (int index : indexes) {
        code(4);
        code(index);
    }
    code(5);
    if (held > 0) data += static_cast<char>(bits & 0xFF);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        gif += static_cast<char>(block.size()) + block;
    }
    return gif + std::string("\x00\x3B", 2);
}

// A JPEG of one colour, written by the system's JPEG library.
std::string Jpeg(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row;
    for (int x = 0; x < width; ++x) row.insert(row.end(), {red, green, blue});
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

// The 24-bit bitmap file of `pixels` ("r,g,b" rows top to bottom), as SavePicture writes it.
std::string Bitmap(int width, int height, const std::vector<std::string>& pixels) {
    ui::RasterImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned r = 0, g = 0, b = 0;
            std::sscanf(pixels[static_cast<std::size_t>(y * width + x)].c_str(), "%u,%u,%u", &r, &g, &b);
            image.SetPixel(x, y, static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
        }
    return image.ToBitmapFile();
}

}  // namespace

TEST(SavePictureTest, IconsMetafilesAndBitmapsStayAsTheyAreOtherPicturesBecomeBitmaps) {
    qvtest::TempFolder folder;
    const std::string red = "255,0,0", green = "0,255,0", blue = "0,0,255", white = "255,255,255";
    struct Case {
        const char* what;
        std::string picture;
        std::string saved;
    };
    const std::string icon = std::string("\0\0\1\0\1\0", 6) + std::string(40, '\x11');
    const std::string cursor = std::string("\0\0\2\0\1\0", 6) + std::string(40, '\x22');
    const std::string placeable = std::string("\xD7\xCD\xC6\x9A", 4) + std::string(40, '\x33');
    const std::string enhanced = std::string("\1\0\0\0", 4) + std::string(80, '\x44');
    const std::string bitmap = Bitmap(1, 1, {red});
    for (const Case& c : std::vector<Case>{
             {"an icon", icon, icon},
             {"a cursor", cursor, cursor},
             {"a placeable metafile", placeable, placeable},
             {"an enhanced metafile", enhanced, enhanced},
             {"a bitmap", bitmap, bitmap},
             {"a GIF", Gif(3, 2, {0, 1, 2, 3, 0, 1}), Bitmap(3, 2, {red, green, blue, white, red, green})},
             {"an interlaced GIF", Gif(1, 5, {0, 1, 2, 3, 0}, true), Bitmap(1, 5, {red, white, blue, red, green})},
             {"a JPEG", Jpeg(8, 8, 0, 0, 255), ""}}) {
        ui::SavePicture(ui::Picture(c.picture), folder.File("saved"));
        const std::string saved = folder.Read("saved");
        if (c.saved.empty()) {
            // A JPEG's colours come back as the library decodes them: close to the original.
            ASSERT_EQ(saved.substr(0, 2), "BM") << c.what;
            ASSERT_EQ(saved.size(), 14u + 40u + 8u * 24u) << c.what;
            EXPECT_EQ(saved.substr(18, 8), Le(8, 4) + Le(8, 4)) << c.what;
            EXPECT_GE(static_cast<unsigned char>(saved[54]), 250) << c.what << ": blue";
            EXPECT_LE(static_cast<unsigned char>(saved[56]), 5) << c.what << ": red";
        } else {
            EXPECT_EQ(saved, c.saved) << c.what;
        }
    }
}

TEST(SavePictureTest, AFailedWriteRaisesAndKeepsTheOldFileALinkAndThePermissionsAreKept) {
    qvtest::TempFolder folder;
    const std::string bitmap = Bitmap(1, 1, {"1,2,3"});
    // A damaged GIF cannot become a bitmap: nothing is written.
    folder.Write("old.bmp", "old");
    EXPECT_EQ(qvtest::ErrorNumberOf([&] { ui::SavePicture(ui::Picture("GIF89a\x02"), folder.File("old.bmp")); }), 481);
    EXPECT_EQ(folder.Read("old.bmp"), "old");
    // A folder in the way of the file, or of its folder.
    fs::create_directories(folder.File("taken.bmp/inside"));
    folder.Write("plain", "a file");
    for (const std::string& target : {folder.File("taken.bmp"), folder.File("plain/pic.bmp")})
        EXPECT_EQ(qvtest::ErrorNumberOf([&] { ui::SavePicture(ui::Picture(bitmap), target); }), 75) << target;
    EXPECT_TRUE(fs::is_directory(folder.File("taken.bmp/inside")));
    EXPECT_EQ(folder.Read("plain"), "a file");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 3) << "no temporary file left";
    // Through a link, onto a file only its owner may read.
    folder.Write("real.bmp", "old");
    fs::permissions(folder.File("real.bmp"), fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(folder.File("real.bmp"), folder.File("link.bmp"));
    ui::SavePicture(ui::Picture(bitmap), folder.File("link.bmp"));
    EXPECT_TRUE(fs::is_symlink(folder.File("link.bmp")));
    EXPECT_EQ(folder.Read("real.bmp"), bitmap);
    EXPECT_EQ(fs::status(folder.File("real.bmp")).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(qvtest::ErrorNumberOf([&] { ui::SavePicture(ui::Picture(), folder.File("none.bmp")); }), 380);
}
