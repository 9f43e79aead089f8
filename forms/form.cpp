// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "forms/form.h"

#include "forms/timer.h"
#include "platform/on_screen.h"
#include "platform/tray_icon.h"
#include "platform/x11.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>

namespace forms {
namespace {

// The picture's version made for a screen of twice the density, "name@2x.ext", where there is
// one and the screen is that dense. Qt reads such a file with its density.
QString pictureForScreen(const QString& file, qreal devicePixelRatio)
{
    if (devicePixelRatio <= 1.0)
        return file;
    const QFileInfo info(file);
    const QString dense =
        info.path() + u'/' + info.completeBaseName() + QStringLiteral("@2x.") + info.suffix();
    return QFileInfo::exists(dense) ? dense : file;
}

} // namespace

Form::Form(QWidget* parent)
    : QMainWindow(parent)
    , screenKeeper_(platform::ScreenKeeper::watch(this))
{
}

void Form::applyDefinition()
{
    DesignValues windowValues(*this);
    applyDefinition(windowValues);
}

void Form::applyDefinition(DesignValues& windowValues)
{
    const auto clientPosition = windowValues.take<QPoint>("clientPosition");
    const auto background = windowValues.take<QString>("systemBackground");
    windowValues.checkAllTaken();
    if (background != u"buttonFace" && background != u"grayText")
        throw DesignError(objectName().toStdString() + ": unknown system background " +
                          background.toStdString());

    QPalette p = palette();
    p.setColor(QPalette::Window, background == u"grayText"
                                     ? p.color(QPalette::Disabled, QPalette::WindowText)
                                     : p.color(QPalette::Button));
    setPalette(p);

    for (QWidget* control : findChildren<QWidget*>()) {
        DesignValues values(*control);
        const auto size = values.takeIfSet<double>("pointSizeF");
        const auto picture = values.takeIfSet<QString>("pictureFile");
        values.checkAllTaken();
        if (size) {
            QFont font = control->font();
            font.setPointSizeF(*size);
            control->setFont(font);
        }
        if (auto* label = qobject_cast<QLabel*>(control); label && picture)
            label->setPixmap(QPixmap(pictureForScreen(*picture, devicePixelRatioF())));
    }

    // The definition places the client area. Qt draws the menu bar inside the window where the
    // desktop this window was designed on draws it outside, so the window grows upwards by it:
    // by the height the window's layout will give it (Windows' menu bar takes a pixel more than
    // its size hint).
    int menuHeight = 0;
    if (QWidget* menu = menuWidget()) {
        menuHeight = menu->heightForWidth(width());
        if (menuHeight < 0)
            menuHeight = menu->sizeHint().height();
    }
    const QRect client(clientPosition, size());
    setGeometry(client.adjusted(0, -menuHeight, 0, 0));
}

void Form::stopTimersAndRemoveTrayIcon()
{
    for (Timer* timer : findChildren<Timer*>())
        timer->setEnabled(false);
    for (platform::TrayIcon* icon : findChildren<platform::TrayIcon*>())
        icon->setInTray(false);
}

void Form::setVisible(bool visible)
{
    if (visible && isHidden())
        platform::x11::presetStateForShowing(*this);
    QMainWindow::setVisible(visible);
}

void Form::placeOnScreen()
{
    if (screenKeeper_)
        screenKeeper_->placeNow();
}

void Form::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closedByUser();
}

void Form::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        onResize();
}

void Form::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    onResize();
}

} // namespace forms
