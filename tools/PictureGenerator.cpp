// kelvarin-pictures: draws the built-in pictures of QZ Kelvarin.
//
//   kelvarin-pictures [--preview PREVIEW_DIR] OUTPUT_DIR
//
// Writes under OUTPUT_DIR the 225 symbol tiles (tiles/), the nine verse cards (cards/)
// and the hand pointer in 16 and in 2 colours, each at 1x and at 2x ("@2x" before the
// extension), and the program icon as a transparent PNG in seven sizes (icons/, for the
// program and for desktop packaging). The output is deterministic:
// the same inputs give the same bytes. Run it with OUTPUT_DIR = assets/ to refresh the
// committed pictures; the test pictures_match_generator checks they are fresh.
// With --preview it also writes enlarged contact sheets of everything for looking at.

#include "Drawing.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Always the offscreen platform: no display needed, and no desktop font setting
    // can change a pixel (the text is drawn from glyph outlines in any case).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList args = app.arguments().mid(1);
    QString previewDir;
    if (args.size() >= 2 && args.first() == QLatin1String("--preview")) {
        previewDir = args.at(1);
        args = args.mid(2);
    }
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: kelvarin-pictures [--preview PREVIEW_DIR] OUTPUT_DIR\n");
        return 2;
    }

    try {
        const QDir out(args.first());
        const Drawing::Fonts fonts = Drawing::loadFonts();
        Generator::writeTiles(fonts, out);
        Generator::writeCards(fonts, out);
        Generator::writeIcons(out);
        if (!previewDir.isEmpty())
            Generator::writePreviews(out, QDir(previewDir));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "kelvarin-pictures: %s\n", failure.what());
        return 1;
    }
    return 0;
}
