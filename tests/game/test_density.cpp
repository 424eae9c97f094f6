// The game on a screen with more than one device pixel per pixel (run with
// QT_SCALE_FACTOR, e.g. 2 or 1.5): every picture is drawn for the ratio
// rather than stretched, and the grid lines and piece borders keep their
// widths in logical pixels.
#include "form_driver.h"
#include "game/start_figure.h"
#include "game/start_screen.h"
#include "toolkit/core/density.h"

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace {

// Device pixels of a grab, which carries the widget's device pixel ratio.
QImage devicePixels(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Pixels where two pictures differ by more than `tolerance` in a channel,
// within `area` (device pixels, default all of `a`).
int differingPixels(const QImage& a, const QImage& b, int tolerance, QRect area = {})
{
    if (area.isNull()) area = a.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++count;
        }
    return count;
}

// Where a device pixel column or row lies, in logical pixels.
struct Span {
    double from, to;
    bool within(double a, double b) const { return from >= a && to <= b; }
};

}  // namespace

class DensityTest : public QObject {
    Q_OBJECT

    qreal ratio = 1;

    Span span(int device) const { return {device / ratio, (device + 1) / ratio}; }

    // The control shows, one for one in device pixels, the picture drawn for
    // the ratio (not the 1x one stretched): it matches the stored picture for
    // the ratio and has detail that the 1x picture stretched to the same size
    // lacks.
    void checkDrawnForRatio(const QImage& shown, const QString& file, QRect logicalArea, int minimumDetail,
                            const std::optional<Surroundings>& surroundings = {})
    {
        const QImage drawn = readPicture(file, ratio, surroundings).convertToFormat(QImage::Format_RGB32);
        const QRect area(
            QPoint(qCeil(logicalArea.left() * ratio), qCeil(logicalArea.top() * ratio)),
            QPoint(int((logicalArea.right() + 1) * ratio) - 1, int((logicalArea.bottom() + 1) * ratio) - 1));
        QCOMPARE(drawn.devicePixelRatio(), ratio);
        QCOMPARE(differingPixels(shown, drawn, 0, area), 0);
        const QImage oneX = readPicture(file, 1, surroundings).convertToFormat(QImage::Format_RGB32);
        const QImage stretched = oneX.scaled(drawn.size(), Qt::IgnoreAspectRatio);
        const QImage smoothed = oneX.scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const int sharper = differingPixels(shown, stretched, 40, area);
        QVERIFY2(sharper >= minimumDetail,
                 qPrintable(QStringLiteral("%1: %2 pixels differ from 1x stretched").arg(file).arg(sharper)));
        const int finer = differingPixels(shown, smoothed, 40, area);
        QVERIFY2(finer >= minimumDetail / 4,
                 qPrintable(QStringLiteral("%1: %2 pixels differ from 1x smoothed").arg(file).arg(finer)));
    }

    // A piece: a white border of 1 logical pixel left, top and bottom and 2
    // right round its character's portrait, drawn for the ratio.
    void checkPiece(Picture* piece, int character)
    {
        const QImage shown = devicePixels(piece);
        const QString file = QStringLiteral(":/assets/portrait%1.png").arg(character);
        const QImage face = readPicture(file, ratio).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(piece->picture().devicePixelRatio(), ratio);
        int interior = 0;
        for (int y = 0; y < int(73 * ratio); ++y)
            for (int x = 0; x < int(81 * ratio); ++x) {
                const Span h = span(x), v = span(y);
                const bool border = h.within(0, 1) || h.within(79, 81) || v.within(0, 1) || v.within(72, 73);
                const bool inside = h.within(1, 79) && v.within(1, 72);
                const QRgb c = shown.pixel(x, y);
                const QString where = QStringLiteral("%1 at %2,%3").arg(piece->objectName()).arg(x).arg(y);
                if (border) QVERIFY2(c == qRgb(255, 255, 255), qPrintable(where + " should be white"));
                if (inside) {
                    ++interior;
                    QVERIFY2(differingPixels(shown, face, 2, QRect(x, y, 1, 1)) == 0,
                             qPrintable(where + " differs from the portrait"));
                }
            }
        QVERIFY(interior > 0.9 * 78 * 71 * ratio * ratio);
    }

private slots:
    void initTestCase()
    {
        ratio = qApp->primaryScreen()->devicePixelRatio();
        QVERIFY2(ratio > 1 || qApp->screens().size() > 1, "run with QT_SCALE_FACTOR above 1, or on two screens");
    }

    void startAndChoiceScreensAreDrawnForTheRatio()
    {
        FormDriver game;
        QVERIFY(game.exposed);
        TForm1& form = *game.form;
        QCOMPARE(form.devicePixelRatioF(), ratio);
        // The figure's box, where the loading labels do not lie.
        checkDrawnForRatio(devicePixels(&form), QLatin1String(startFigure::kFile),
                           QRect(QPoint(171, 140), QPoint(331, 359)), 500, startPictureSurroundings());

        game.finishLoading();
        const std::array<std::pair<Picture*, const char*>, 4> portraits{
            {{control<Picture>(form, "img_zanbo"), ":/assets/portrait1.png"},
             {control<Picture>(form, "img_quib"), ":/assets/portrait2.png"},
             {control<Picture>(form, "img_plonder"), ":/assets/portrait3.png"},
             {control<Picture>(form, "img_fesk"), ":/assets/portrait4.png"}}};
        for (const auto& [control, file] : portraits)
            checkDrawnForRatio(devicePixels(control), file, QRect(0, 0, 80, 73), 200);
    }

    void boardGridLinesAndPiecesKeepTheirLogicalWidths()
    {
        FormDriver game;
        TForm1& form = *game.form;
        game.startGame(control<RadioButton>(form, "rb_plonder"), control<RadioButton>(form, "rb_fesk"));
        for (int square : {5, 1, 3, 7, 9, 2}) game.clickSquare(square);
        QCOMPARE(form.state().occupied, 1 + 2 + 4 + 16 + 64 + 256);  // all six pieces are down

        const QImage board = devicePixels(&form);
        // Away from the pieces, which keep 39 pixels from every grid line.
        checkDrawnForRatio(board, ":/assets/board.png", QRect(0, 0, 40, 505), 0);        // blend: no finer detail
        checkDrawnForRatio(board, ":/assets/board.png", QRect(130, 460, 240, 45), 300);  // the title word

        // Grid lines 2 logical pixels wide: every device pixel column (row)
        // wholly inside a line is black, every one wholly outside is not.
        const auto check = [&](bool across) {
            for (int line : {0, 168, 336})
                for (int device = qFloor((line - 3) * ratio); device < qCeil((line + 5) * ratio); ++device) {
                    if (device < 0) continue;
                    const Span s = span(device);
                    for (int along : {20, 100, 250, 420}) {
                        const int a = int(along * ratio);
                        const QRgb c = across ? board.pixel(a, device) : board.pixel(device, a);
                        const QString where =
                            QStringLiteral("%1 %2 at %3").arg(across ? "row" : "column").arg(device).arg(a);
                        if (s.within(line, line + 2))
                            QVERIFY2(qGray(c) == 0, qPrintable(where + " should be black"));
                        else if (s.to <= line || s.from >= line + 2)
                            QVERIFY2(qGray(c) > 100, qPrintable(where + " should not be black"));
                    }
                }
        };
        check(false);
        check(true);

        for (int number = 1; number <= 6; ++number) checkPiece(form.piece(number), number <= 3 ? 3 : 4);
    }

    // Moved to a screen of another density, the window shows its pictures
    // drawn for the new one, the pieces included. Needs two screens of
    // different density.
    void picturesFollowTheirWindowToAnotherScreen()
    {
        const QList<QScreen*> screens = qApp->screens();
        QVERIFY2(screens.size() == 2 && screens[0]->devicePixelRatio() != screens[1]->devicePixelRatio(),
                 "run on two screens of different density");
        QWidget probe;  // a bare window, moved the same way
        probe.show();
        probe.windowHandle()->setScreen(screens[1]);
        if (!QTest::qWaitFor([&] { return probe.devicePixelRatioF() == screens[1]->devicePixelRatio(); }))
            QSKIP("this Qt's offscreen platform keeps a window at ratio 1 on any screen (Qt 6.8)");
        probe.close();
        FormDriver game;
        TForm1& form = *game.form;
        game.startGame(control<RadioButton>(form, "rb_quib"), control<RadioButton>(form, "rb_plonder"));
        for (int square : {1, 9}) game.clickSquare(square);
        QCOMPARE(form.piece(1)->picture().devicePixelRatio(), ratio);

        form.windowHandle()->setScreen(screens[1]);
        ratio = screens[1]->devicePixelRatio();
        QTRY_COMPARE(form.devicePixelRatioF(), ratio);
        checkDrawnForRatio(devicePixels(&form), ":/assets/board.png", QRect(130, 460, 240, 45), 300);
        checkPiece(form.piece(1), 2);
        checkPiece(form.piece(4), 3);
    }
};

QTEST_MAIN(DensityTest)
#include "test_density.moc"
