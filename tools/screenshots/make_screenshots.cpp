// Plays a short scripted game in the real game window, offscreen, and saves
// the start, choice, board and end screens as PNG files.
#include "form_driver.h"
#include "game/game_application.h"

#include <QCursor>
#include <QDir>
#include <cstdio>

namespace {

// docs/screenshots/ of the source tree, unless DV_SCREENSHOT_DIR names another folder.
QString outputDir()
{
    const QString dir = qEnvironmentVariable("DV_SCREENSHOT_DIR");
    return dir.isEmpty() ? QStringLiteral(DV_SCREENSHOT_DIR) : dir;
}

// The pointer goes to `at` (window pixels) as a player's mouse does before a
// click. The offscreen screen's pointer does not follow the test's clicks by
// itself, and Qt decides from it what lies under the pointer when a control is
// hidden or shown: without this, "OK" hidden under a click and shown again
// later kept the lighter look of a button under the pointer.
void pointAt(FormDriver& game, QPoint at)
{
    QCursor::setPos(game.form->mapToGlobal(at));
    QCoreApplication::processEvents();
}

void click(FormDriver& game, QWidget* control)
{
    pointAt(game, control->mapTo(game.form.get(), control->rect().center()));
    game.click(control);
}

void clickSquare(FormDriver& game, int square)
{
    const board::Point at = board::square_pos[square];
    pointAt(game, QPoint(at.x + 40, at.y + 36));
    game.clickSquare(square);
}

bool save(TForm1& form, const QString& name)
{
    const QString path = QDir(outputDir()).filePath(name + QStringLiteral(".png"));
    const bool saved = form.grab().save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GameApplication app(argc, argv);
    QDir().mkpath(outputDir());

    FormDriver game;
    TForm1& form = *game.form;
    bool ok = game.exposed;
    form.tim_loadingTimer();
    form.tim_loadingTimer();
    ok &= save(form, QStringLiteral("start"));

    for (int tick = 0; tick < 3; ++tick) form.tim_loadingTimer();
    click(game, control<RadioButton>(form, "rb_plonder"));
    click(game, control<PushButton>(form, "btn_ok"));
    click(game, control<RadioButton>(form, "rb_fesk"));
    if (control<Label>(form, "lab_playertext")->isHidden()) form.tim_playertextTimer();
    ok &= save(form, QStringLiteral("choice"));

    click(game, control<PushButton>(form, "btn_ok"));
    for (int square : {5, 1, 3, 7, 9, 2, 3, 6}) clickSquare(game, square);
    ok &= save(form, QStringLiteral("board"));

    for (int square : {2, 4}) clickSquare(game, square);
    ok &= save(form, QStringLiteral("end"));
    return ok && form.state().winner != 0 ? 0 : 1;
}
