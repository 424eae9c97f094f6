#include "game/start_screen.h"

#include "game/start_figure.h"
#include "game/window_layout.h"
#include "toolkit/access/label_links.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/picture.h"
#include "toolkit/core/fonts.h"

Surroundings startPictureSurroundings()
{
    using namespace startFigure;
    return {QSize(kPictureSize, kPictureSize), QPoint(kLeft, kTop), Qt::black};
}

StartScreen::StartScreen(QWidget* window, std::function<void()> onTick) : m_tim_loading(1000, false, std::move(onTick))
{
    img_startbg = layout::makePicture(window, "img_startbg");
    img_startbg->setPictureFile(QLatin1String(startFigure::kFile), startPictureSurroundings());
    img_startbg->readForEachPaint();
    img_startbg->readSoon();  // the first thing on the screen, where it has to be resampled
    loadEmbeddedFonts();      // while the picture is read; every text from here on needs them
    lab_vimmel = layout::makeLabel(window, "lab_vimmel");
    lab_krydsbolle = layout::makeLabel(window, "lab_krydsbolle");
    lab_loading = layout::makeLabel(window, "lab_loading");
    lab_dots = layout::makeLabel(window, "lab_dots");
    describeAfter(window, {lab_loading});  // screen readers hear "Loading" as the window opens
}

void StartScreen::startLoading() { m_tim_loading.setEnabled(true); }

bool StartScreen::addDot()
{
    if (lab_dots->caption() == QLatin1String("....")) return false;
    lab_dots->setCaption(lab_dots->caption() + u'.');
    return true;
}

void StartScreen::stopLoading()
{
    m_tim_loading.setEnabled(false);
    lab_loading->hide();
    lab_dots->hide();
}

void StartScreen::hidePicture() { img_startbg->hide(); }
void StartScreen::showPicture() { img_startbg->show(); }

void StartScreen::hideTitle()
{
    lab_krydsbolle->hide();
    lab_vimmel->hide();
}
