// SPDX-FileCopyrightText: 2026 Morvane
// SPDX-License-Identifier: MIT

#pragma once

#include "forms/form.h"
#include "forms/yields.h"

#include <QPointer>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace forms {

// The program's one instance of a window class. The window is loaded (its controls created from
// the definition, then its load handler run) on first need, and unloaded (destroyed) on request;
// loading it again starts from the definition afresh.
//
// The load handler may yield (see Yields), and the events that run then may ask for anything: to
// show the window that is still loading, to unload it, to end the program. A window counts as
// loaded while its load handler runs; it is shown only once the handler has returned, and one
// unloaded meanwhile is never shown and never touched again: `yields` deletes it once no
// handler can still be using it.
template <class F> class FormSlot {
public:
    using Factory = std::function<std::unique_ptr<F>()>;

    FormSlot(Yields& yields, Factory factory, std::function<void()> afterUserClose = {})
        : yields_(yields)
        , factory_(std::move(factory))
        , afterUserClose_(std::move(afterUserClose))
    {
    }
    FormSlot(const FormSlot&) = delete;
    FormSlot& operator=(const FormSlot&) = delete;
    ~FormSlot() { delete form_.data(); }

    // The loaded window, or null.
    F* loaded() const { return form_.data(); }

    // Loads the window unless it is loaded; it is not shown. Null when the window was unloaded
    // before its load handler returned.
    F* loadIfNeeded()
    {
        if (form_)
            return form_.data();
        F* form = factory_().release();
        form_ = form;
        QObject::connect(form, &Form::closedByUser, form, [this] {
            unload();
            if (afterUserClose_)
                afterUserClose_();
        });
        F* outer = std::exchange(loading_, form);
        form->onLoad();
        loading_ = outer;
        if (form_ != form)
            return nullptr;
        reveal(*form, std::exchange(pendingReveal_, Reveal::None));
        return form;
    }

    // Loads the window if needed, shows it wholly on its screen and brings it to the front. A
    // minimised window stays minimised.
    void show() { request(Reveal::ShowInFront); }

    // Loads the window if needed and shows it; a window already on screen is left alone.
    void makeVisible() { request(Reveal::MakeVisible); }

    // Destroys the window. Safe from inside the window's own handlers and from a yield during
    // its load: it leaves the screen and its timers stop at once, and the object goes once no
    // handler can be using it any more.
    void unload()
    {
        if (!form_)
            return;
        F* form = form_.data();
        form_.clear();
        form->stopTimersAndRemoveTrayIcon();
        form->hide();
        yields_.disposeOf(form);
    }

private:
    enum class Reveal { None, MakeVisible, ShowInFront };

    void request(Reveal how)
    {
        F* form = loadIfNeeded();
        if (!form)
            return;
        if (form == loading_) {
            // Asked from a yield of the load handler: shown once the handler has returned.
            pendingReveal_ = std::max(pendingReveal_, how);
            return;
        }
        reveal(*form, how);
    }

    static void reveal(F& form, Reveal how)
    {
        if (how == Reveal::MakeVisible && !form.isVisible()) {
            form.show();
        } else if (how == Reveal::ShowInFront) {
            form.show();
            // Shown again while on screen, it may have been moved off it meanwhile.
            form.placeOnScreen();
            form.raise();
            if (!form.isMinimized())
                form.activateWindow();
        }
    }

    Yields& yields_;
    Factory factory_;
    std::function<void()> afterUserClose_;
    QPointer<F> form_;
    F* loading_ = nullptr;
    Reveal pendingReveal_ = Reveal::None;
};

} // namespace forms
