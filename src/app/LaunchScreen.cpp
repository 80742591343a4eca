/*
 * Builds the start-up screen: a background in a fixed fallback colour, a 100-pixel icon and a
 * 28-pixel title, both centred horizontally and held in the vertical middle by stretches above and
 * below.
 */
#include "app/LaunchScreen.h"

#include "model/OptionDefaults.h"
#include "settings/HexColor.h"

#include <QLabel>
#include <QSvgWidget>
#include <QVBoxLayout>

LaunchScreen::LaunchScreen(QWidget* parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("launchScreen"));
    // Without auto-fill the Window colour set in the palette below would not be painted behind the
    // screen.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, *HexColor::colorFromHex(OptionDefaults::fallbackSecondaryHex()));
    setPalette(background);

    auto* icon = new QSvgWidget(QStringLiteral(":/LaunchScreenAppIcon.svg"), this);
    icon->setObjectName(QStringLiteral("launchScreenAppIcon"));
    icon->setFixedSize(100, 100);
    icon->setAccessibleName(tr("Tessel Notes icon"));

    auto* title = new QLabel(tr("Tessel Notes"), this);
    title->setObjectName(QStringLiteral("launchScreenTitle"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(28);
    title->setFont(titleFont);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, *HexColor::colorFromHex(OptionDefaults::fallbackPrimaryHex().mid(1)));
    title->setPalette(titlePalette);

    auto* layout = new QVBoxLayout(this);
    // This stretch and the one after the title share the spare height equally, so the icon and
    // title stay vertically centred.
    layout->addStretch();
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addStretch();
}
