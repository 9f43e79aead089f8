#include "app/application.h"

#include <QCoreApplication>

Application::Application(forms::Services services)
    : services_(services)
    , form2_([this] { return std::make_unique<Form2>(*this); }, [this] { endIfNoWindowLoaded(); })
    , form3_([this] { return std::make_unique<Form3>(*this); }, [this] { endIfNoWindowLoaded(); })
{
}

void Application::start()
{
    form2_.show();
}

void Application::end()
{
    if (ended_)
        return;
    ended_ = true;
    form3_.unload();
    form2_.unload();
    QCoreApplication::exit(0);
}

void Application::endIfNoWindowLoaded()
{
    if (!form2_.loaded() && !form3_.loaded())
        end();
}
