// Plays a short scripted game in the real game window, offscreen, and saves
// the start, choice, board and end screens as PNG files.
#include "form_driver.h"
#include "game_application.h"

#include <QDir>
#include <cstdio>

namespace {

// docs/screenshots/ of the source tree, unless DV_SCREENSHOT_DIR names another folder.
QString outputDir()
{
    const QString dir = qEnvironmentVariable("DV_SCREENSHOT_DIR");
    return dir.isEmpty() ? QStringLiteral(DV_SCREENSHOT_DIR) : dir;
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
    game.click(form.rb_plonder);
    game.click(form.btn_ok);
    game.click(form.rb_fesk);
    if (form.lab_playertext->isHidden()) form.tim_playertextTimer();
    ok &= save(form, QStringLiteral("choice"));

    game.click(form.btn_ok);
    for (int square : {5, 1, 3, 7, 9, 2, 3, 6}) game.clickSquare(square);
    ok &= save(form, QStringLiteral("board"));

    for (int square : {2, 4}) game.clickSquare(square);
    ok &= save(form, QStringLiteral("end"));
    return ok && form.state.winner != 0 ? 0 : 1;
}
