/*
 * Checks that ReadPhotoFile turns JPEG and PNG files into JPEG bytes scaled to at most 1024 pixels
 * on the long side, and that it refuses anything else through a single message. writePicture draws
 * a blue picture with a transparent left quarter, so one image shows both whether transparency
 * ends up white and whether the colour survives on the right. DecodePhoto reads the stored bytes
 * back for these checks, and gives a null image for empty bytes.
 */
#include "children/ChildPhoto.h"
#include "data/Guard.h"
#include "support/FakeContext.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString writePicture(const QTemporaryDir &dir, const char *name, const char *format, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(40, 120, 200));
    for (int x = 0; x < size.width() / 4; ++x)  // a transparent strip on the left
        for (int y = 0; y < size.height(); ++y)
            image.setPixelColor(x, y, Qt::transparent);
    const QString path = dir.filePath(QString::fromUtf8(name));
    EXPECT_TRUE(image.save(path, format));
    return path;
}

TEST(Photo, JpegAndPngBecomeJpegOfAtMost1024PixelsOnTheLongSide)
{
    FakeContext fake;
    QTemporaryDir dir;
    const struct {
        const char *name, *format;
        // Scaling keeps the aspect ratio: 2000×1500 times 1024/2000 gives 1024×768, and 800×2400
        // times 1024/2400 gives 341.33, stored as 341×1024; small pictures are not enlarged, and a
        // PNG named .jpg is read by its content.
        QSize size, stored;
    } cases[] = {
        {"big.jpg", "JPEG", {2000, 1500}, {1024, 768}},
        {"small.jpeg", "JPEG", {320, 240}, {320, 240}},
        {"tall.png", "PNG", {800, 2400}, {341, 1024}},
        {"png-named.jpg", "PNG", {300, 200}, {300, 200}},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = ReadPhotoFile(writePicture(dir, c.name, c.format, c.size));
        // FF D8 FF is the start of every JPEG stream, so PNG input must have been re-encoded.
        EXPECT_TRUE(bytes.startsWith("\xFF\xD8\xFF")) << c.name;
        const QImage stored = DecodePhoto(bytes);
        EXPECT_EQ(stored.size(), c.stored) << c.name;
        if (QByteArray(c.format) == "PNG") {  // transparency is flattened onto white
            // x = 2 lies in the transparent strip, which must come out near white rather than
            // black.
            EXPECT_GT(qGray(stored.pixel(2, stored.height() / 2)), 240) << c.name;
        }
        // The fill colour (40,120,200) has qGray (40·11 + 120·16 + 200·5) / 32 = 105, well under
        // 160, so the right edge must keep its darkness.
        EXPECT_LT(qGray(stored.pixel(stored.width() - 3, stored.height() / 2)), 160) << c.name;
    }
    EXPECT_TRUE(fake.messages->texts().isEmpty());
}

TEST(Photo, AFileThatIsNoJpegOrPngIsRefused)
{
    FakeContext fake;
    QTemporaryDir dir;
    QFile text(dir.filePath("note.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture at all");
    text.close();
    // Text with a .jpg name, a BMP picture and a file that does not exist must each be refused
    // with the same message.
    const QStringList paths{text.fileName(), writePicture(dir, "picture.bmp", "BMP", {60, 40}),
                            dir.filePath("missing.jpg")};
    for (const QString &path : paths) {
        fake.messages->clear();
        bool read = false;
        // RunGuarded lets the test go on after the refusal ends the call, so read stays false when
        // ReadPhotoFile does not return.
        RunGuarded([&] {
            ReadPhotoFile(path);
            read = true;
        });
        EXPECT_FALSE(read) << path.toStdString();
        EXPECT_EQ(fake.messages->texts(), QStringList{"所选文件不是JPEG或PNG格式的图片，照片未载入！"});
    }
    EXPECT_TRUE(DecodePhoto(QByteArray()).isNull());
}

}  // namespace
