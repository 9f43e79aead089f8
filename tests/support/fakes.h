// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

// Stand-ins for the platform services: a clock that tests move forward by hand, scripted random
// numbers, and recorders for the bell, the launcher, the message boxes and the tray icon.

#include "platform/bell.h"
#include "platform/clock.h"
#include "platform/mersenne_random.h"
#include "platform/message_boxes.h"
#include "platform/program_launcher.h"
#include "platform/random_source.h"
#include "platform/tray_icon.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <vector>

class FakeWakeUp;

// A clock whose time stands still until a test advances it; wake-ups that fall due on the way
// run in time order, each with the clock showing its due time.
class FakeClock final : public platform::Clock {
public:
    explicit FakeClock(const QDateTime& start)
        : wall_(start)
    {
    }
    ~FakeClock() override;

    QDateTime now() const override { return wall_; }
    std::unique_ptr<platform::WakeUp> createWakeUp(std::function<void()> onWake) override;

    void advance(qint64 msec);
    void advanceTo(const QDateTime& time) { advance(wall_.msecsTo(time)); }
    // Sets the wall clock as a user would, without moving the timers' time base.
    void setWallClock(const QDateTime& time) { wall_ = time; }

private:
    friend class FakeWakeUp;
    QDateTime wall_;
    qint64 elapsed_ = 0; // the timers' time base
    quint64 starts_ = 0;
    std::vector<FakeWakeUp*> wakeUps_;
};

// Numbers a test scripts first, then the program's own generator.
class ScriptedRandom final : public platform::RandomSource {
public:
    float next() override;
    std::deque<float> script;

private:
    platform::MersenneRandom generator_;
};

class CountingBell final : public platform::Bell {
public:
    void prepare() override { ++prepares; }
    void ring() override
    {
        if (prepares == 0)
            ++ringsUnprepared;
        ++rings;
    }
    int prepares = 0;
    int rings = 0;
    int ringsUnprepared = 0;
};

class FakeLauncher final : public platform::ProgramLauncher {
public:
    bool exists(const QString& program) const override { return installed.contains(program); }
    bool start(const QString& program) override;
    QStringList installed; // programs that exist
    QStringList broken;    // programs that exist but fail to start
    QStringList started;
};

class RecordingMessageBoxes final : public platform::MessageBoxes {
public:
    struct Box {
        QPointer<QWidget> parent;
        QString title;
        QString text;
        Icon icon;
    };
    void show(QWidget* parent, const QString& title, const QString& text, Icon icon) override
    {
        shown.append({parent, title, text, icon});
    }
    QList<Box> shown;
};

class FakeTrayIcon final : public platform::TrayIcon {
public:
    FakeTrayIcon(bool& available, QObject* parent)
        : TrayIcon(parent)
        , available_(available)
    {
    }
    bool isAvailable() const override { return available_; }
    bool isInTray() const override { return inTray_; }
    void setInTray(bool inTray) override { inTray_ = inTray; }
    void setIcon(const QIcon& icon) override { this->icon = icon; }
    void setToolTip(const QString& tip) override { toolTip = tip; }
    void setContextMenu(QMenu* menu) override { contextMenu = menu; }

    // The user clicks the icon.
    void click() { emit activated(); }

    QIcon icon;
    QString toolTip;
    QMenu* contextMenu = nullptr;

private:
    bool& available_;
    bool inTray_ = false;
};

class FakeTrayHost final : public platform::TrayHost {
public:
    platform::TrayIcon* createIcon(QObject* parent) override
    {
        auto* icon = new FakeTrayIcon(available, parent);
        icons.append(icon);
        return icon;
    }
    // The newest icon, the one of the loaded main window.
    FakeTrayIcon* icon() const { return icons.isEmpty() ? nullptr : icons.last().data(); }

    // The desktop's notification area goes away (its host ends), or one comes back; every icon
    // hears of it.
    void endNotificationArea() { setNotificationArea(false); }
    void startNotificationArea() { setNotificationArea(true); }

    bool available = true;
    QList<QPointer<FakeTrayIcon>> icons;

private:
    void setNotificationArea(bool present)
    {
        available = present;
        for (FakeTrayIcon* icon : icons) {
            if (!icon)
                continue;
            if (present)
                emit icon->notificationAreaBack();
            else
                emit icon->notificationAreaGone();
        }
    }
};
