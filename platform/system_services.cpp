// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "platform/system_services.h"

#include "forms/on_screen.h"
#include "platform/notification_area.h"
#include "platform/tray_icon.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSystemTrayIcon>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace platform {

float MersenneRandom::next()
{
    return float(engine_() >> 8) * 0x1p-24f;
}

SystemLauncher::SystemLauncher(const QStringList& variablesSetForItself)
    : variablesSetForItself_(variablesSetForItself)
{
}

bool SystemLauncher::exists(const QString& program) const
{
    const QFileInfo file(program);
    return file.isFile() && file.isExecutable();
}

bool SystemLauncher::startMinimised(const QString& program)
{
    QProcess process;
    process.setProgram(program);
    // Read now, not kept from start-up: Qt has taken out what was meant for this program alone,
    // such as the desktop's start-up notification id.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : variablesSetForItself_)
        environment.remove(name);
    process.setProcessEnvironment(environment);
#ifdef Q_OS_WIN
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = SW_SHOWMINIMIZED;
    });
#endif
    // X11 has no portable way to ask another program to start minimised; it starts normally.
    return process.startDetached();
}

void SystemMessageBoxes::show(QWidget* parent, const QString& title, const QString& text, Icon icon)
{
    // The window the box belongs to may go while the box is open (the program ends meanwhile),
    // and takes the box with it: hold it by a guarded pointer, not on the stack.
    const QPointer<QMessageBox> box =
        new QMessageBox(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, title,
                        text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::Ok);
    box->setWindowModality(Qt::ApplicationModal);
    forms::ScreenKeeper::watch(box);
    // Wide enough for the window manager to show the title beside its buttons, however short
    // the text.
    const int titleWidth = QFontMetrics(QApplication::font()).horizontalAdvance(title);
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (grid)
        grid->addItem(new QSpacerItem(titleWidth + 160, 0, QSizePolicy::Minimum), grid->rowCount(),
                      0, 1, grid->columnCount());
    box->exec();
    delete box.data();
}

namespace {

class SystemTrayIcon final : public TrayIcon {
public:
    explicit SystemTrayIcon(QObject* parent)
        : TrayIcon(parent)
        , icon_(this)
    {
        connect(&icon_, &QSystemTrayIcon::activated, this, &SystemTrayIcon::iconActivated);
    }

    // Takes its availability and word of changes from the watch.
    void watch(NotificationArea& area)
    {
        area_ = &area;
        connect(&area, &NotificationArea::gone, this, &TrayIcon::notificationAreaGone);
        connect(&area, &NotificationArea::back, this, &TrayIcon::notificationAreaBack);
    }

    bool isAvailable() const override { return area_->isPresent(); }
    bool isInTray() const override { return icon_.isVisible(); }
    void setInTray(bool inTray) override { icon_.setVisible(inTray); }
    void setIcon(const QIcon& icon) override { icon_.setIcon(icon); }
    void setToolTip(const QString& tip) override { icon_.setToolTip(tip); }
    void setContextMenu(QMenu* menu) override { icon_.setContextMenu(menu); }

private:
    void iconActivated(QSystemTrayIcon::ActivationReason reason)
    {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            emit activated();
    }

    QSystemTrayIcon icon_;
    const NotificationArea* area_ = nullptr;
};

} // namespace

SystemTrayHost::SystemTrayHost() = default;
SystemTrayHost::~SystemTrayHost() = default;

TrayIcon* SystemTrayHost::createIcon(QObject* parent)
{
    // Qt chooses how to show icons when the first is made, and the watch asks which way it took:
    // on the session bus that Qt has connected to by then.
    auto* icon = new SystemTrayIcon(parent);
    if (!area_)
        area_ = std::make_unique<NotificationArea>();
    icon->watch(*area_);
    return icon;
}

} // namespace platform
