// Renders the recommended-menu pictures from the shipped tables:
//     render_menu_pictures <reference dir> <output dir>
#include "food/MenuPicture.h"

#include <QGuiApplication>
#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    // Exactly two arguments are accepted; anything else prints usage and exits with 2.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <reference dir> <output dir>\n", argv[0]);
        return 2;
    }
    // Falls back to the offscreen platform so rendering works without a display, unless the caller
    // chose one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        RenderMenuPictures(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
