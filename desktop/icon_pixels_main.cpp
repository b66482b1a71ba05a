// vornal_icon_pixels OUTPUT PNG...: writes the C++ source of windowIconPixels() (desktop/icon_pixels.h), the
// pixels of each square PNG given, smallest first. Run at build time on the icon rendered from the
// packaging's SVG.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QImage>
#include <QImageReader>
#include <QString>

// The PNGs are read and checked before the output is opened, so bad input leaves an existing
// output file as it was. Returns 2 for wrong usage and 1 for a failed read or write. The sizes
// given must differ, because each array is named by its width: kIcon48 for 48 pixels.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT PNG...\n", argv[0]);
    return 2;
  }
  std::vector<QImage> icons;
  for (int i = 2; i < argc; ++i) {
    QImageReader reader(QString::fromLocal8Bit(argv[i]), "png");
    // An unreadable file gives a null image, which stays null through the conversion and is caught
    // below.
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || image.width() != image.height()) {
      std::fprintf(stderr, "%s: %s is no square PNG\n", argv[0], argv[i]);
      return 1;
    }
    icons.push_back(image);
  }
  std::sort(icons.begin(), icons.end(),
            [](const QImage& a, const QImage& b) { return a.width() < b.width(); });

  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  std::fprintf(out,
               "// Made by vornal_icon_pixels from the window icon's PNGs.\n"
               "#include \"desktop/icon_pixels.h\"\n\nnamespace vornal::desktop {\nnamespace {\n\n");
  for (const QImage& icon : icons) {
    const int size = icon.width();
    std::fprintf(out, "constexpr std::uint32_t kIcon%d[] = {", size);
    for (int y = 0; y < size; ++y) {
      // The 32-bit format chosen at reading makes each pixel one QRgb, so a row can be read as an
      // array of them.
      const auto* row = reinterpret_cast<const QRgb*>(icon.constScanLine(y));
      for (int x = 0; x < size; ++x)
        std::fprintf(out, "%s0x%08x,", x % 8 == 0 ? "\n    " : " ", row[x]);
    }
    std::fprintf(out, "\n};\n\n");
  }
  std::fprintf(out, "constexpr IconPixels kIcons[] = {");
  for (const QImage& icon : icons)
    std::fprintf(out, "{%d, kIcon%d}, ", icon.width(), icon.width());
  std::fprintf(
      out,
      "};\n\n}  // namespace\n\nstd::span<const IconPixels> windowIconPixels() {\n  return kIcons;\n}\n\n"
      "}  // namespace vornal::desktop\n");
  // fclose() writes out what is still buffered, so a full disk may show up first here.
  return std::fclose(out) == 0 ? 0 : 1;
}
