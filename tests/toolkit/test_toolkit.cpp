/*
 * Runs Qt Test cases against the toolkit's controls, fonts, timers, message boxes, window
 * placement and picture readers. Tests that need a window build their own Stage, put controls on
 * its root panel, and then grab pixels or send mouse events through the native window. Tests of
 * message boxes register a callback with whenBoxOpens() before the call that opens the box, since
 * the code after that call runs only once the box is closed. main() makes the application object
 * and loads the fonts before the test object runs, and initTestCase() sets the box title that
 * later cases compare with.
 */
#include "game/game_application.h"
#include "message_box_watch.h"
#include "toolkit/controls/image_list.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/message_box.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/picture.h"
#include "toolkit/controls/push_button.h"
#include "toolkit/controls/radio_button.h"
#include "toolkit/controls/timer.h"
#include "toolkit/core/density.h"
#include "toolkit/core/fonts.h"
#include "toolkit/core/opaque_png.h"
#include "toolkit/core/window_placement.h"

#include <QDirIterator>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <stdexcept>

namespace {

// A black window to put controls on, clicked through its window like a player would.
struct Stage {
    Panel root{nullptr};
    Stage()
    {
        root.setColor(Qt::black);
        root.resize(200, 100);
    }
    // Must come before window() or click(): windowHandle() is null until the native window exists,
    // and waiting for exposure makes sure the platform has put it on the screen.
    void show()
    {
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
    }
    QWindow* window() { return root.windowHandle(); }
    void click(QPoint at) { QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, at); }
};

}  // namespace

// Qt Test calls the private slots as tests, with initTestCase() first. A slot ending in _data
// fills a table for the slot of the same name, which then runs once per row; the names and types
// in QFETCH must match those in addColumn. A helper added here as a private slot would be run as a
// test too.
class ToolkitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setMessageBoxTitle(QStringLiteral("Dered & Vidud")); }

    void labelSizesItselfAndShowsOneAmpersand()
    {
        Stage stage;
        Label label(&stage.root);
        label.setTextFont(gameFont("MS Sans Serif", 19));
        // The doubled ampersand must come out as one, while the two spaces after it stay two. The
        // size below is measured on the displayed text; measuring the caption would make the label
        // one ampersand too wide.
        label.setCaption("Dered &&  Vidud");
        QCOMPARE(label.displayText(), QStringLiteral("Dered &  Vidud"));
        const QFontMetrics metrics(label.font());
        QCOMPARE(label.size(), QSize(metrics.horizontalAdvance("Dered &  Vidud"), metrics.height()));
        label.setCaption("....");
        QCOMPARE(label.width(), metrics.horizontalAdvance("...."));
        Label empty(&stage.root);
        QCOMPARE(empty.caption(), QString());
        QCOMPARE(empty.width(), 0);
    }

    void transparentLabelShowsOnlyItsLetters()
    {
        Stage stage;
        stage.root.setColor(Qt::blue);
        Label clear(&stage.root);
        clear.setTextColor(Qt::yellow);
        clear.setCaption("I");
        Label opaque(&stage.root);
        opaque.move(100, 0);
        opaque.setBackground(Qt::black);
        opaque.setTextColor(Qt::white);
        opaque.setCaption("I");
        const QImage image = stage.root.grab().toImage();
        // The last column of the top row lies beside the letter's ink, so it shows what is behind
        // it: the root's blue for the clear label, the label's own black for the other one, which
        // starts at x 100.
        QCOMPARE(QColor(image.pixel(clear.width() - 1, 0)), QColor(Qt::blue));
        QCOMPARE(QColor(image.pixel(100 + opaque.width() - 1, 0)), QColor(Qt::black));
    }

    // The label is created after the picture, so it lies on top of it. The point (5, 5) is on the
    // label and must not reach the picture, while (150, 90) is below the line of text and does.
    // Once the label is hidden, the same (5, 5) counts, which brings the total to 2.
    void visibleLabelSwallowsClicks()
    {
        Stage stage;
        int clicks = 0;
        Picture picture(&stage.root);
        picture.setBounds(0, 0, 200, 100);
        picture.setOnClick([&] { ++clicks; });
        Label label(&stage.root);
        label.setTextFont(gameFont("MS Sans Serif", 32));
        label.setCaption("Spiller 1 vinder!");
        stage.show();
        stage.click(QPoint(5, 5));
        QCOMPARE(clicks, 0);
        stage.click(QPoint(150, 90));
        QCOMPARE(clicks, 1);
        label.hide();
        stage.click(QPoint(5, 5));
        QCOMPARE(clicks, 2);
    }

    void pictureWithoutPictureIsClearButTakesClicks()
    {
        Stage stage;
        stage.root.setColor(Qt::red);
        int clicks = 0;
        Picture area(&stage.root);
        area.setBounds(10, 10, 81, 73);
        area.setOnClick([&] { ++clicks; });
        stage.show();
        QCOMPARE(QColor(stage.root.grab().toImage().pixel(20, 20)), QColor(Qt::red));
        stage.click(QPoint(20, 20));
        QCOMPARE(clicks, 1);

        QVERIFY(!area.hasPicture());
        // Asking for the canvas is what creates the image: white, and as large as the bounds, so
        // its last pixel is (80, 72). The second call must return the same object, or drawing done
        // through an earlier reference would be lost.
        QImage& canvas = area.canvas();
        QCOMPARE(canvas.size(), QSize(81, 73));
        QCOMPARE(QColor(canvas.pixel(0, 0)), QColor(Qt::white));
        QCOMPARE(QColor(canvas.pixel(80, 72)), QColor(Qt::white));
        QCOMPARE(&area.canvas(), &canvas);
    }

    void pictureIsDrawnUnscaledAndClipped()
    {
        Stage stage;
        QImage image(30, 30, QImage::Format_RGB32);
        image.fill(Qt::green);
        // Marks the last pixel that fits the 20 x 10 bounds. With the control at (5, 5) it lands
        // at (24, 14), so x 25 and y 15 are the first column and row outside and must stay black
        // although the image goes on to 30 x 30.
        image.setPixel(19, 9, qRgb(1, 2, 3));
        Picture picture(&stage.root);
        picture.setBounds(5, 5, 20, 10);
        picture.setPicture(image);
        const QImage shot = stage.root.grab().toImage();
        QCOMPARE(QColor(shot.pixel(24, 14)), QColor(1, 2, 3));
        QCOMPARE(QColor(shot.pixel(25, 14)), QColor(Qt::black));
        QCOMPARE(QColor(shot.pixel(10, 15)), QColor(Qt::black));
    }

    // A picture read again for each repaint shows the pixels a kept one shows,
    // whole and where only part of it is repainted (the rows below a band's
    // edge too); a picture the row reader does not take (with transparency) is
    // simply kept.
    void pictureReadForEachPaintShowsWhatAKeptOneShows_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("onBlack");  // stored without its black surroundings
        QTest::newRow("board, whole") << ":/assets/board.png" << QRect(0, 0, 506, 506) << false;
        QTest::newRow("board, low part") << ":/assets/board.png" << QRect(30, 47, 41, 50) << false;
        QTest::newRow("board, one row") << ":/assets/board.png" << QRect(0, 95, 200, 1) << false;
        QTest::newRow("pieces, part") << ":/assets/pieces.png" << QRect(10, 20, 100, 40) << false;
        const QString figure = QStringLiteral(":/assets/start_figure.png");
        QTest::newRow("figure, whole") << figure << QRect(0, 0, 506, 506) << true;
        // Covers x 150 to 209 and y 120 to 179, so the corner at (171, 140), where the stored part
        // begins, falls inside and both the surroundings and the figure are painted in one go.
        QTest::newRow("figure, across its corner") << figure << QRect(150, 120, 60, 60) << true;
        QTest::newRow("figure, its last row") << figure << QRect(0, 359, 506, 1) << true;
        QTest::newRow("figure, below it") << figure << QRect(0, 400, 506, 60) << true;
    }
    void pictureReadForEachPaintShowsWhatAKeptOneShows()
    {
        QFETCH(QString, file);
        QFETCH(QRect, area);
        QFETCH(bool, onBlack);
        // Fills the shot beforehand. The two shots are compared whole, so a reader that paints
        // outside the requested area in one mode only is found as well.
        constexpr QRgb kUnpainted = qRgb(255, 0, 255);
        const std::optional<Surroundings> black =
            onBlack ? std::optional(Surroundings{QSize(506, 506), QPoint(171, 140), Qt::black}) : std::nullopt;
        // Builds a new Stage and Picture for each mode, so that nothing kept by the first can help
        // the second. Passing the area's top-left corner as the target offset puts each pixel in
        // the shot at the coordinates it has in the control.
        const auto render = [&](bool eachPaint) {
            Stage stage;
            Picture picture(&stage.root);
            picture.setBounds(0, 0, 506, 506);
            if (black)
                picture.setPictureFile(file, *black);
            else
                picture.setPictureFile(file);
            if (eachPaint) picture.readForEachPaint();
            QImage shot(506, 506, QImage::Format_RGB32);
            shot.fill(kUnpainted);
            picture.render(&shot, area.topLeft(), QRegion(area));
            return std::pair(shot, picture.hasPicture());
        };
        const auto [kept, keptHasPicture] = render(false);
        const auto [read, _] = render(true);
        // Rules out two shots that are equal only because neither mode had a picture to draw.
        QVERIFY(keptHasPicture);
        QCOMPARE(read, kept);
        // Painted: all of the area the picture covers where it is opaque, some of it otherwise.
        const QImage whole = readPicture(file, 1, black);
        // QRect's right() and bottom() are the last column and row inside, hence the <= in the
        // loops: QRect(0, 95, 200, 1) runs from x 0 to 199 on the single row 95.
        const QRect covered = area & whole.rect();
        int painted = 0;
        for (int y = covered.top(); y <= covered.bottom(); ++y)
            for (int x = covered.left(); x <= covered.right(); ++x) painted += kept.pixel(x, y) != kUnpainted;
        QVERIFY(painted > 0);
        if (!whole.hasAlphaChannel()) QCOMPARE(painted, covered.width() * covered.height());
    }

    void clickIsPressAndReleaseOnTheSameControl()
    {
        Stage stage;
        int left = 0, right = 0;
        Picture a(&stage.root), b(&stage.root);
        a.setBounds(0, 0, 100, 100);
        b.setBounds(100, 0, 100, 100);
        a.setOnClick([&] { ++left; });
        b.setOnClick([&] { ++right; });
        stage.show();
        // Qt sends the release to the control that took the press, even with the pointer over
        // another one. So the left control has to notice that the release is outside it, and
        // neither counter moves.
        QTest::mousePress(stage.window(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        QTest::mouseRelease(stage.window(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 50));
        QCOMPARE(left + right, 0);
        // A double-click brings two presses and two releases but must count as one click.
        QTest::mouseDClick(stage.window(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 50));
        QCOMPARE(right, 1);
        b.hide();
        stage.click(QPoint(150, 50));
        QCOMPARE(right, 1);
    }

    void radioButtonsFireOnlyWhenAUserChecksOne()
    {
        Stage stage;
        RadioButton first("A", &stage.root), second("B", &stage.root);
        first.setGeometry(0, 0, 100, 17);
        second.setGeometry(0, 50, 100, 17);
        int firstClicks = 0, secondClicks = 0;
        first.setOnClick([&] { ++firstClicks; });
        second.setOnClick([&] { ++secondClicks; });
        stage.show();
        stage.click(QPoint(95, 8));  // far right of the rectangle, away from the text
        QVERIFY(first.isChecked());
        QCOMPARE(firstClicks, 1);
        // A click on the button that is already checked leaves it checked and does not run the
        // handler again.
        stage.click(QPoint(95, 8));
        QVERIFY(first.isChecked());
        QCOMPARE(firstClicks, 1);
        stage.click(QPoint(50, 58));
        QVERIFY(second.isChecked() && !first.isChecked());
        QCOMPARE(secondClicks, 1);
        // A plain QRadioButton in an auto-exclusive group refuses to have its checked button
        // unchecked this way. Here both must end up unchecked, and since code did it and not a
        // user, the sum of the clicks stays 2.
        second.setChecked(false);
        QVERIFY(!first.isChecked() && !second.isChecked());
        QCOMPARE(firstClicks + secondClicks, 2);
        second.setEnabled(false);
        stage.click(QPoint(50, 58));
        QVERIFY(!second.isChecked());
        QCOMPARE(secondClicks, 1);
    }

    void pushButtonFiresOncePerClick()
    {
        Stage stage;
        PushButton button("OK", &stage.root);
        button.setGeometry(10, 10, 75, 25);
        int clicks = 0;
        button.setOnClick([&] { ++clicks; });
        stage.show();
        stage.click(QPoint(40, 20));
        QCOMPARE(clicks, 1);
        QTest::mouseDClick(stage.window(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 20));
        QCOMPARE(clicks, 2);
        button.hide();
        stage.click(QPoint(40, 20));
        QCOMPARE(clicks, 2);
    }

    // Both timers are created enabled, yet neither may tick: one has the interval 0, which a plain
    // QTimer would take as firing whenever the event loop is idle, and the other has nothing to
    // call. The wait of 60 ms gives the 10 ms timer time to come due several times.
    void timersTickOnlyWhenTheyCan()
    {
        int ticks = 0;
        Timer zero(0, true, [&] { ++ticks; });
        Timer noHandler(10, true, {});
        QVERIFY(!zero.isTicking());
        QVERIFY(!noHandler.isTicking());
        QTest::qWait(60);
        QCOMPARE(ticks, 0);
    }

    void timerStopsFromInsideItsHandler()
    {
        int ticks = 0;
        // Declared before the timer is made so that the handler can capture it by reference. The
        // pointer is set by the time the handler runs, because ticks are delivered by the event
        // loop, which first turns in QTRY_COMPARE.
        std::unique_ptr<Timer> timer;
        timer = std::make_unique<Timer>(10, true, [&] {
            ++ticks;
            timer->setEnabled(false);
        });
        QVERIFY(timer->isTicking());
        QTRY_COMPARE(ticks, 1);
        QTest::qWait(60);
        QCOMPARE(ticks, 1);
        QVERIFY(!timer->isTicking());
    }

    void imageListDrawsThroughItsMask()
    {
        // Two cells of 3 x 2 side by side. The blue pixel at (4, 1) belongs to cell 1, where it is
        // (1, 1). The red one at (0, 0) is in cell 0 and would show up if the wrong cell were
        // drawn; the transparent rest must leave the white surface as it was.
        QImage strip(6, 2, QImage::Format_ARGB32);
        strip.fill(qRgba(0, 0, 0, 0));
        strip.setPixel(0, 0, qRgba(255, 0, 0, 255));
        strip.setPixel(4, 1, qRgba(0, 0, 255, 255));
        ImageList list(3, 2);
        list.setStrip(strip);
        QCOMPARE(list.count(), 2);
        QImage surface(3, 2, QImage::Format_RGB32);
        surface.fill(Qt::white);
        list.draw(surface, 0, 0, 1);
        QCOMPARE(QColor(surface.pixel(1, 1)), QColor(Qt::blue));
        QCOMPARE(QColor(surface.pixel(0, 0)), QColor(Qt::white));
        list.draw(surface, 0, 0, 7);  // no such cell: nothing drawn
        list.draw(surface, 0, 0, -1);
        QCOMPARE(QColor(surface.pixel(0, 0)), QColor(Qt::white));
    }

    void fontsAreTheEmbeddedOnes()
    {
        struct Case {
            const char* family;
            bool bold;
            const char* face;
        };
        for (const Case& c :
             {Case{"MS Sans Serif", false, "DV Sans"}, Case{"MS Sans Serif", true, "DV Sans"},
              Case{"Lucida Console", true, "DV Sans Mono"}, Case{"Times New Roman", true, "DV Serif"}}) {
            // QFontInfo tells which font is really used, whereas QFont would only repeat what was
            // asked for. The fonts loaded in main() have to be there for this to match.
            const QFontInfo info(gameFont(c.family, 19, c.bold));
            QCOMPARE(info.family(), QString(c.face));
            QCOMPARE(info.bold(), c.bold);
            QCOMPARE(info.pixelSize(), 19);
        }
    }

    void messageBoxHasTheGamesTitleAndOneOkButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }

    void messageBoxHasTheGamesTitleAndOneOkButton()
    {
        QFETCH(int, key);
        // Set at the end of the callback and checked after the box has closed. A failed comparison
        // inside the lambda leaves only the lambda, so the flag also shows that the callback ran
        // to its end.
        bool checked = false;
        whenBoxOpens([&](QMessageBox* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("Dered & Vidud"));
            QCOMPARE(box->text(), QStringLiteral("Dette er ikke din!"));
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            const auto buttons = box->findChildren<QPushButton*>();
            QCOMPARE(buttons.size(), 1);
            QCOMPARE(buttons.first()->text(), QStringLiteral("OK"));
            const QRect screen = QGuiApplication::primaryScreen()->geometry();
            // Halving odd and even sizes rounds differently, so the centres may be a pixel apart
            // in each direction, a distance of 2 in all.
            QVERIFY((box->frameGeometry().center() - screen.center()).manhattanLength() <= 2);
            QTest::keyClick(box, Qt::Key(key));
            checked = !box->isVisible();
        });
        showMessageBox(QStringLiteral("Dette er ikke din!"));
        QVERIFY(checked);
    }

    void otherWindowsTakeNoInputWhileABoxIsOpen()
    {
        Stage stage;
        int clicks = 0;
        Picture picture(&stage.root);
        picture.setBounds(0, 0, 100, 100);
        picture.setOnClick([&] { ++clicks; });
        stage.show();
        whenBoxOpens([&](QMessageBox*) {
            stage.click(QPoint(50, 50));
            QTest::keyClick(&stage.root, Qt::Key_Space);
        });
        showMessageBox(QStringLiteral("Dette er ikke din!"));
        // The click and the key sent while the box was open must not be delivered later either.
        // The same click made afterwards counts, so the picture was able to take it and only the
        // box kept it away.
        QCOMPARE(clicks, 0);
        stage.click(QPoint(50, 50));
        QCOMPARE(clicks, 1);
    }

    void windowIsMovedOnlyAsFarAsItMustToFit_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("origin");  // the screen's top-left corner
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QMargins>("margins");
        QTest::addColumn<QPoint>("placed");
        // The game's frame: 499 x 505 inside 5-pixel borders and a 24-pixel title bar.
        const QMargins framed(5, 24, 5, 5);
        const QPoint zero;
        QTest::newRow("full HD") << QRect(0, 0, 1920, 1040) << zero << 1.0 << framed << QPoint(265, 143);
        // The framed window is 499 + 5 + 5 = 509 wide and 505 + 24 + 5 = 534 high. From (265, 143)
        // it reaches exactly 774 and 677, so it stays put.
        QTest::newRow("exactly fits") << QRect(0, 0, 774, 677) << zero << 1.0 << framed << QPoint(265, 143);
        // Each direction is fitted by itself: 265 + 509 = 774 fits into 800, so x stays, while y
        // moves up to 600 - 534 = 66.
        QTest::newRow("800 x 600") << QRect(0, 0, 800, 600) << zero << 1.0 << framed << QPoint(265, 66);
        QTest::newRow("1366 x 768 at 125 %") << QRect(0, 0, 1093, 614) << zero << 1.0 << framed << QPoint(265, 80);
        QTest::newRow("narrow") << QRect(0, 0, 640, 1000) << zero << 1.0 << framed << QPoint(131, 143);
        // Across, 683 - 509 = 174. Down, 512 - 534 is negative, so the window starts at 0: where
        // it cannot fit, its top or left edge is the one kept in view.
        QTest::newRow("1024 x 768 at 150 %") << QRect(0, 0, 683, 512) << zero << 1.0 << framed << QPoint(174, 0);
        QTest::newRow("1024 x 768 at 200 %") << QRect(0, 0, 512, 384) << zero << 1.0 << framed << QPoint(3, 0);
        QTest::newRow("smaller than the window") << QRect(0, 0, 400, 300) << zero << 1.0 << framed << QPoint(0, 0);
        QTest::newRow("panel on the left and top")
            << QRect(300, 200, 980, 824) << zero << 1.0 << framed << QPoint(300, 200);
        QTest::newRow("second screen on the right")
            << QRect(1920, 30, 1280, 994) << QPoint(1920, 0) << 1.0 << framed << QPoint(1920, 143);
        // Scaled by Qt itself (QT_SCALE_FACTOR): 1280 x 1024 device pixels are
        // 512 x 410 pixels at 2.5, the window 1248 device pixels wide. At x 13
        // its left edge was rounded from 32.5 to 33 and it reached to 1281.
        // A border Qt reports as 0 pixels may be a device pixel wide (openbox's is).
        QTest::newRow("1280 x 1024 at 2.5") << QRect(0, 0, 512, 410) << zero << 2.5 << QMargins() << QPoint(11, 0);
        QTest::newRow("1280 x 1024 at 1.25") << QRect(0, 0, 1024, 819) << zero << 1.25 << framed << QPoint(265, 143);
        // Plain subtraction would give 731 - 509 = 222 and 585 - 534 = 51. At a fractional scale
        // one pixel less is expected in each direction, as the edges are rounded to device pixels.
        QTest::newRow("1280 x 1024 at 1.75") << QRect(0, 0, 731, 585) << zero << 1.75 << framed << QPoint(221, 50);
        // A panel Qt reports 20 pixels wide may cover 61 device pixels.
        QTest::newRow("1280 x 1024 at 3, panel on the left")
            << QRect(20, 0, 407, 341) << zero << 3.0 << QMargins() << QPoint(21, 0);
    }

    void windowIsMovedOnlyAsFarAsItMustToFit()
    {
        QFETCH(QRect, available);
        QFETCH(QPoint, origin);
        QFETCH(qreal, scale);
        QFETCH(QMargins, margins);
        QFETCH(QPoint, placed);
        const QRect frame(QPoint(265, 143), QSize(499, 505).grownBy(margins));
        QCOMPARE(fitInside(frame, available, scale, margins, origin), placed);
    }

    // A click on the game window made it the active window, and the keys that
    // close the box went to the game window, which takes no input meanwhile.
    void messageBoxKeepsTheKeyboardWhenTheGameWindowIsActivated_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }

    void messageBoxKeepsTheKeyboardWhenTheGameWindowIsActivated()
    {
        QFETCH(int, key);
        Stage stage;
        stage.show();
        bool closed = false;
        whenBoxOpens([&](QMessageBox* box) {
            QTRY_COMPARE(QApplication::activeWindow(), box);
            stage.root.activateWindow();
            stage.click(QPoint(50, 50));
            QTRY_COMPARE(QApplication::activeWindow(), box);
            // The key goes to whichever window has the focus and not straight to the box. If the
            // game window had kept the focus, it would get the key and the box would stay open.
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key(key));
            closed = !box->isVisible();
        });
        showMessageBox(QStringLiteral("Dette er ikke din!"));
        QVERIFY(closed);
    }

    void errorEscapingAHandlerIsShownAndPlayGoesOn()
    {
        Stage stage;
        Picture thrower(&stage.root);
        thrower.setBounds(0, 0, 100, 100);
        // Thrown from inside Qt's event delivery, which is not made to pass exceptions on. It has
        // to be caught on the way, with its what() text shown in a box that has the critical icon,
        // where an ordinary message has none.
        thrower.setOnClick([] { throw std::runtime_error("Cannot start timer"); });
        stage.show();
        QString shown;
        whenBoxOpens([&](QMessageBox* box) {
            shown = box->text();
            QCOMPARE(box->windowTitle(), QStringLiteral("Dered & Vidud"));
            QCOMPARE(box->icon(), QMessageBox::Critical);
            box->findChild<QPushButton*>()->click();
        });
        stage.click(QPoint(50, 50));
        QCOMPARE(shown, QStringLiteral("Cannot start timer"));
        QVERIFY(stage.root.isVisible());
    }

    // A stored picture that cannot be read is drawn as nothing, as before, and
    // a warning names it once, however often it is asked for again.
    void unreadablePictureIsNamedOnce_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::newRow("picture") << "picture";
        QTest::newRow("picture read for each paint") << "each paint";
        QTest::newRow("picture list") << "list";
    }

    void unreadablePictureIsNamedOnce()
    {
        QFETCH(QString, reader);
        const QString file = QStringLiteral(":/assets/no-such-picture.png");
        // Expects the warning once and fails the row if it does not come, while failOnWarning
        // below catches a repeat. All three rows ask for the same file and each needs its own
        // warning, so what has been told must not be remembered for the whole process.
        QTest::ignoreMessage(QtWarningMsg, "cannot read the picture :/assets/no-such-picture.png");
        QTest::failOnWarning(QRegularExpression(QStringLiteral("cannot read")));  // a second one
        constexpr QRgb kUnpainted = qRgb(255, 0, 255);
        QImage shot(60, 60, QImage::Format_RGB32);
        shot.fill(kUnpainted);
        Stage stage;
        Picture picture(&stage.root);
        picture.setBounds(0, 0, 60, 60);
        ImageList list(20, 20);
        const bool fromList = reader == QLatin1String("list");
        if (fromList)
            list.setStripFile(file);
        else
            picture.setPictureFile(file);
        if (reader == QLatin1String("each paint")) picture.readForEachPaint();
        for (int attempt = 0; attempt < 2; ++attempt) {  // read again each time, not told again
            if (fromList) {
                QCOMPARE(list.count(), 0);
                list.draw(shot, 0, 0, 0);
            } else {
                picture.render(&shot, {}, {}, {});  // what it paints itself, no background
                QVERIFY(!picture.hasPicture());
            }
        }
        // Still the fill colour after both attempts, so a failed read leaves no placeholder or
        // background behind.
        QCOMPARE(shot.pixel(30, 30), kUnpainted);
    }

    // The quick reader of the big pictures gives Qt's own pixels for every
    // stored picture it takes (the opaque RGB ones), leaves the others to Qt,
    // and turns down broken bytes without a crash.
    void opaquePicturesReadAsQtReadsThem()
    {
        // Counts the pictures really compared; without it the loop would pass on an empty resource
        // folder.
        int taken = 0;
        QDirIterator files(QStringLiteral(":/assets"), {QStringLiteral("*.png")});
        while (files.hasNext()) {
            const QString file = files.next();
            const QImage byQt(file);
            const QImage quick = readOpaquePng(file);
            // Qt's reader yields RGB32 for the opaque RGB pictures. Any other format means the
            // quick reader must return a null image and so leave the file to Qt.
            if (byQt.format() != QImage::Format_RGB32) {
                QVERIFY2(quick.isNull(), qPrintable(file));
                continue;
            }
            QVERIFY2(!quick.isNull(), qPrintable(file));
            QCOMPARE(quick.format(), QImage::Format_RGB888);
            QCOMPARE(quick.dotsPerMeterX(), byQt.dotsPerMeterX());
            // Images of different formats never compare equal, so the 3-byte pixels are widened to
            // Qt's format first.
            QVERIFY2(quick.convertToFormat(QImage::Format_RGB32) == byQt, qPrintable(file));
            QCOMPARE(OpaquePngRows(file).size(), byQt.size());
            ++taken;
        }
        QVERIFY(taken >= 6);  // the start figure and board pictures at 1, 2 and 3x, at least

        QFile start(QStringLiteral(":/assets/start_figure.png"));
        QVERIFY(start.open(QIODevice::ReadOnly));
        const QByteArray bytes = start.readAll();
        const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
        // The cuts fall at the PNG format's borders: nothing at all, one byte short of the 8-byte
        // signature, the signature alone, just past the header chunk (which ends at 33), the
        // middle, without the 12-byte end chunk, and one byte short. Each must give a null image
        // and not the part read so far.
        for (const qsizetype cut : {qsizetype(0), qsizetype(7), qsizetype(8), qsizetype(40), bytes.size() / 2,
                                    bytes.size() - 12, bytes.size() - 1})
            QVERIFY2(readOpaquePng(data, size_t(cut)).isNull(), qPrintable(QString::number(cut)));
        QVERIFY(readOpaquePng(nullptr, 0).isNull());
        QByteArray header = bytes;
        // The header's data starts at 16, after the signature (8), the chunk's length (4) and its
        // type (4). Width and height take the next 8 bytes, which puts the bit depth at 24.
        header[16 + 8] = 16;  // 16 bits per channel: left to Qt
        QVERIFY(readOpaquePng(reinterpret_cast<const uchar*>(header.constData()), size_t(header.size())).isNull());
        QByteArray garbled = bytes;
        // Changes every 97th byte from 100 on, so the signature, the header and the end of the
        // file stay whole and the reader gets as far as the damaged data. XOR with a value other
        // than zero makes sure that each byte touched really changes.
        for (qsizetype at = 100; at < garbled.size() - 20; at += 97) garbled[at] = char(garbled[at] ^ 0x5a);
        const QImage fromGarbled =
            readOpaquePng(reinterpret_cast<const uchar*>(garbled.constData()), size_t(garbled.size()));
        QVERIFY(fromGarbled.isNull() || fromGarbled.size() == QSize(506, 506));  // no crash, no other size
    }
};

// Widgets and fonts need the application object, so it is made first and outlives the test object.
// The number of failed tests becomes the exit code, 0 when all pass.
int main(int argc, char** argv)
{
    GameApplication app(argc, argv);
    loadEmbeddedFonts();  // as the game's window does as it is made
    ToolkitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_toolkit.moc"
