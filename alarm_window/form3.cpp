#include "alarm_window/form3.h"

#include "alarm_window/flash_colour.h"
#include "app/application.h"
#include "forms/services.h"
#include "main_window/form2.h"
#include "ui_form3.h"

#include <QLineEdit>

Form3::Form3(Application& app)
    : Timer1(app.services().clock, this)
    , app_(app)
    , ui(std::make_unique<Ui::Form3>())
{
    ui->setupUi(this);
    // Neither minimised nor maximised: the alarm stays in plain sight until it is answered.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    applyDefinition();
    ui->Text1->setFocus();

    connect(&Timer1, &forms::Timer::tick, this, &Form3::timer1Tick);
    connect(ui->Command1, &QPushButton::clicked, this, &Form3::command1Click);
    connect(ui->Command2, &QPushButton::clicked, this, &Form3::command2Click);
}

Form3::~Form3() = default;

void Form3::formLoad()
{
    Timer1.setEnabled(true);
    Timer1.setInterval(400);
    // The first beep must come on time: the bell gets ready meanwhile.
    app_.services().bell.prepare();

    QPalette palette = ui->Text1->palette();
    palette.setColor(QPalette::Text, Qt::white);
    ui->Text1->setPalette(palette);

    const Form2* main = app_.form2().loaded();
    ui->Text1->setPlainText(QStringLiteral("时间到！") + (main ? main->Text1().text() : QString()));
}

void Form3::timer1Tick()
{
    forms::RandomSource& random = app_.services().random;
    const float r1 = random.next();
    const float r2 = random.next();
    const float r3 = random.next();

    QPalette palette = ui->Text1->palette();
    palette.setColor(QPalette::Base, flashColour(r1, r2, r3));
    ui->Text1->setPalette(palette);

    app_.services().bell.ring();
}

void Form3::command1Click()
{
    // The main window may have been closed meanwhile: it then comes back afresh, checks off.
    app_.form2().load().Timer2.setEnabled(false);
    app_.form3().unload();
    app_.form2().show();
}

void Form3::command2Click()
{
    app_.end();
}
