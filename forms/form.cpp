#include "forms/form.h"

#include "forms/timer.h"
#include "forms/tray_icon.h"

#include <QCloseEvent>
#include <QMenuBar>

namespace forms {

Form::Form(QWidget* parent)
    : QMainWindow(parent)
{
}

void Form::applyDefinition()
{
    const QString background = property("systemBackground").toString();
    if (!background.isEmpty()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, background == u"grayText"
                                         ? p.color(QPalette::Disabled, QPalette::WindowText)
                                         : p.color(QPalette::Button));
        setPalette(p);
    }

    for (QWidget* control : findChildren<QWidget*>()) {
        const QVariant size = control->property("pointSizeF");
        if (size.isValid()) {
            QFont font = control->font();
            font.setPointSizeF(size.toDouble());
            control->setFont(font);
        }
    }

    // The definition places the client area. Qt draws the menu bar inside the window where the
    // desktop this window was designed on draws it outside, so the window grows upwards by it.
    const QRect client = property("clientArea").toRect();
    if (client.isValid()) {
        const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
        setGeometry(client.adjusted(0, -menuHeight, 0, 0));
    }
}

void Form::releaseControls()
{
    for (Timer* timer : findChildren<Timer*>())
        timer->setEnabled(false);
    for (TrayIcon* icon : findChildren<TrayIcon*>())
        icon->setInTray(false);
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
        formResize();
}

void Form::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    formResize();
}

} // namespace forms
