// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#include "platform/system_services.h"

#include "platform/tray_icon.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSystemTrayIcon>

#ifdef TINDREL_HAVE_CANBERRA
#include <canberra.h>
#endif
#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace platform {

float MersenneRandom::next()
{
    return float(engine_() >> 8) * 0x1p-24f;
}

namespace {
constexpr char kBellSound[] = "bell-window-system";
}

#ifdef TINDREL_HAVE_CANBERRA
// A connection to the sound server with the bell sound loaded into it. libcanberra contexts may
// be used from any thread, so one made on a worker thread rings from the window's.
struct SystemBell::Sound {
    ca_context* context = nullptr;
    ~Sound() { ca_context_destroy(context); }

    static std::unique_ptr<Sound> connect()
    {
        auto sound = std::make_unique<Sound>();
        if (ca_context_create(&sound->context) != CA_SUCCESS ||
            ca_context_change_props(sound->context, CA_PROP_APPLICATION_NAME, "Tindrel", nullptr) !=
                CA_SUCCESS ||
            ca_context_open(sound->context) != CA_SUCCESS)
            return nullptr;
        // Loading the sound takes longer than playing it: do it now, not on the first ring.
        ca_context_cache(sound->context, CA_PROP_EVENT_ID, kBellSound, nullptr);
        return sound;
    }
    bool play() const
    {
        return ca_context_play(context, 0, CA_PROP_EVENT_ID, kBellSound, CA_PROP_EVENT_DESCRIPTION,
                               "Alarm", CA_PROP_CANBERRA_CACHE_CONTROL, "permanent",
                               nullptr) == CA_SUCCESS;
    }
};
#else
struct SystemBell::Sound {
    static std::unique_ptr<Sound> connect() { return nullptr; }
    bool play() const { return false; }
};
#endif

SystemBell::SystemBell() = default;

SystemBell::~SystemBell()
{
    if (connecting_.valid())
        connecting_.wait();
}

void SystemBell::prepare()
{
    // Once: without a sound server, every ring goes straight to the windowing system's bell.
    if (prepared_)
        return;
    prepared_ = true;
    connecting_ = std::async(std::launch::async, &Sound::connect);
}

void SystemBell::ring()
{
    prepare();
    if (connecting_.valid())
        sound_ = connecting_.get();
    if (sound_ && sound_->play())
        return;
    QApplication::beep();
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

    bool isAvailable() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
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
};

} // namespace

TrayIcon* SystemTrayHost::createIcon(QObject* parent)
{
    return new SystemTrayIcon(parent);
}

} // namespace platform
