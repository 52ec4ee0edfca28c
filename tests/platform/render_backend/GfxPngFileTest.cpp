/*
 * Checks writing PNG files, reading them back in full and reading only their size, using real
 * files in a temporary folder. Damaged files are made by hand or by cutting a good one short, so
 * that reading fails at a chosen stage. Failures are expected as a result or error string that
 * names the file, not as exceptions.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/render_backend/PngFile.h"
#include "tests/support/TempDir.h"

namespace lancers::render_backend {
namespace {

class GfxPngFile : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp.ok()); }

  std::string Path(const std::string& name) const { return (dir / name).string(); }
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    // The unnamed stream is flushed and closed at the end of this statement, so the file is
    // complete when the caller reads it.
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  lancers::testing::TempDir temp;
  // Refers into temp, so temp must stay declared above it: members are initialised in declaration
  // order.
  const std::filesystem::path& dir = temp.path();
};

TEST_F(GfxPngFile, WrittenImageLoadsBackExactly) {
  // Distinct values per pixel and channel, so swapped rows, columns or channels all show.
  ImageData image(5, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      uint8_t* p = image.At(x, y);
      p[0] = uint8_t(x * 40);
      p[1] = uint8_t(y * 90);
      p[2] = uint8_t(200 - x * 10 - y);
      // Column 0 is fully transparent but keeps its colour values, so a writer or reader that
      // drops colour under zero alpha would fail. Pixel (4, 2), for example, is (160, 180, 158,
      // 248).
      p[3] = uint8_t(x == 0 ? 0 : 128 + y * 60);
    }
  }
  std::string error;
  ASSERT_TRUE(WritePng(Path("sprite.png"), image, error)) << error;

  const LoadedImage loaded = LoadPng(Path("sprite.png"));
  ASSERT_TRUE(loaded.Ok()) << loaded.error;
  EXPECT_EQ(loaded.image.width, 5);
  EXPECT_EQ(loaded.image.height, 3);
  EXPECT_EQ(loaded.image.pixels, image.pixels);
}

TEST_F(GfxPngFile, BadFilesGiveErrorsNamingTheFile) {
  // The length is given because the literal contains zero bytes, at which a plain C string would
  // end. The 16 bytes are the signature, the header chunk's length and its type, so the file
  // passes as a PNG and fails only in decoding.
  WriteBytes("truncated.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  WriteBytes("text.png", "just some words, not an image");
  WriteBytes("empty.png", "");
  struct Case {
    std::string name;
    std::string reason;
  };
  const Case cases[] = {
      {"missing.png", "cannot open"},
      {"truncated.png", "could not be decoded"},
      {"text.png", "not a PNG"},
      {"empty.png", "not a PNG"},
  };
  for (const Case& c : cases) {
    const LoadedImage loaded = LoadPng(Path(c.name));
    EXPECT_FALSE(loaded.Ok()) << c.name;
    EXPECT_NE(loaded.error.find(Path(c.name)), std::string::npos) << loaded.error;
    // The reason separates the stages: opening, recognising the signature, decoding.
    EXPECT_NE(loaded.error.find(c.reason), std::string::npos) << loaded.error;
    EXPECT_FALSE(loaded.image.IsValid()) << c.name;
  }
}

// The header alone gives the size, as a headless load wants it; a file whose pixel data is cut
// short passes it and fails only when decoded.
TEST_F(GfxPngFile, TheSizeComesFromTheHeaderAlone) {
  ImageData image(7, 4, 10, 20, 30, 255);
  std::string error;
  ASSERT_TRUE(WritePng(Path("whole.png"), image, error)) << error;
  const LoadedImage size = ReadPngSize(Path("whole.png"));
  ASSERT_TRUE(size.Ok()) << size.error;
  EXPECT_EQ(size.image.width, 7);
  EXPECT_EQ(size.image.height, 4);
  // No pixels are allocated, so this result carries a size but is not a usable image.
  EXPECT_TRUE(size.image.pixels.empty());

  std::ifstream in(Path("whole.png"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WriteBytes("cut.png", bytes.substr(0, 40));  // signature and header, no pixel data
  EXPECT_TRUE(ReadPngSize(Path("cut.png")).Ok());
  const LoadedImage cut = LoadPng(Path("cut.png"));
  EXPECT_FALSE(cut.Ok());
  EXPECT_NE(cut.error.find("cut.png"), std::string::npos) << cut.error;

  WriteBytes("truncated.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  WriteBytes("text.png", "just some words, not an image");
  for (const char* bad : {"missing.png", "truncated.png", "text.png"}) {
    const LoadedImage header = ReadPngSize(Path(bad));
    EXPECT_FALSE(header.Ok()) << bad;
    EXPECT_NE(header.error.find(Path(bad)), std::string::npos) << header.error;
  }
}

TEST_F(GfxPngFile, WriteFailuresAreReported) {
  std::string error;
  EXPECT_FALSE(WritePng(Path("no/such/dir/shot.png"), ImageData(2, 2), error));
  EXPECT_NE(error.find("no/such/dir/shot.png"), std::string::npos) << error;

  error.clear();
  ImageData broken(2, 2);
  // A 2×2 image needs 16 bytes; with 15 left, the write must be refused without leaving a file
  // behind.
  broken.pixels.pop_back();
  EXPECT_FALSE(WritePng(Path("broken.png"), broken, error));
  EXPECT_NE(error.find("broken.png"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(Path("broken.png")));
}

}  // namespace
}  // namespace lancers::render_backend
