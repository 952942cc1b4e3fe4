/*
 * Tests the Number input box through its inner line edit, using real focus changes, key clicks and
 * raw key events in a shown window. The fixture records the box's value at each Change signal, so
 * each test can state exactly which values were announced and when. Together the tests pin down
 * stepping keys, character filtering, clamping to the range, when a pending edit is announced (at
 * once, on accept, or on leaving), the value a box can go back to, locale-dependent fractions, and
 * the box's size, colours and timing limits.
 */
#include "editing/number.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A fraction as the box shows it in the current locale ("1.5" or "1,5").
QString Shown(const char* text)
{
    // Only the decimal separator differs between locales here, so swapping dot for comma is enough
    // to build the expected text.
    QString shown = QString::fromLatin1(text);
    if (QLocale().decimalPoint() == QLatin1String(","))
        shown.replace(QLatin1Char('.'), QLatin1Char(','));
    return shown;
}

// A shown window with one box and a button to move the focus to.
class NumberTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(host_.get());
        box_ = new Number(host_.get());
        other_ = new QPushButton(QStringLiteral("x"), host_.get());
        layout->addWidget(box_);
        layout->addWidget(other_);
        host_->show();
        // Focus calls only take effect in an active window, so every focus assertion below depends
        // on this wait succeeding.
        host_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host_.get()));
        // The slot is connected last, so building the fixture records no Change.
        QObject::connect(box_, &Number::Change, [this] { changes_.push_back(box_->Value()); });
    }

    // SetValue raises Change even when nothing moves, so the list is cleared afterwards and counts
    // only what the test itself causes. The range is set before the value so that the value is
    // clamped into the new range.
    void Setup(double min, double max, double value)
    {
        box_->SetMinValue(min);
        box_->SetMaxValue(max);
        box_->SetValue(value);
        changes_.clear();
    }

    void FocusBox()
    {
        // Focusing the button first gives the box a fresh focus-in even if it already had focus.
        // The tests rely on that focus-in to select the whole text and to record the value that
        // Ctrl+Insert returns to.
        other_->setFocus(Qt::TabFocusReason);
        box_->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(box_->Field()->hasFocus());
    }

    void LeaveBox()
    {
        // Taking the focus away is what makes the box announce an edit it is still holding.
        other_->setFocus(Qt::TabFocusReason);
        ASSERT_FALSE(box_->Field()->hasFocus());
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(box_->Field(), key, mods);
    }

    void Type(const char* text)
    {
        QTest::keyClicks(box_->Field(), QString::fromLatin1(text));
    }

    std::unique_ptr<QWidget> host_;
    Number* box_ = nullptr;
    QPushButton* other_ = nullptr;
    std::vector<double> changes_;   // the value at each Change
};

TEST_F(NumberTest, NewBoxHasTheDefaults)
{
    Number box;
    EXPECT_EQ(box.Value(), 0);
    EXPECT_EQ(box.MinValue(), 0);
    EXPECT_EQ(box.MaxValue(), 10000);
    EXPECT_EQ(box.SmallChange(), 1);
    EXPECT_EQ(box.LargeChange(), 10);
    EXPECT_FALSE(box.ChangeOnAccept());
    EXPECT_EQ(box.Text(), QStringLiteral("0"));
    // The box is 49 pixels wide by default; the width test further down shows the limits it is
    // held within.
    EXPECT_EQ(box.width(), 49);
    EXPECT_TRUE(box.Field()->alignment() & Qt::AlignRight);
    EXPECT_EQ(box.Delay(), 600);
    EXPECT_EQ(box.Interval(), 100);
}

// large is the large change used by PageUp and PageDown. changes is the number of Change signals
// the key should raise.
struct StepCase
{
    double min, max, value, large;
    Qt::Key key;
    double expected;
    size_t changes;
};

class NumberStepTest : public NumberTest, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(NumberStepTest, StepKeyMovesWithinTheRange)
{
    const StepCase& c = GetParam();
    Setup(c.min, c.max, c.value);
    box_->SetLargeChange(c.large);
    FocusBox();
    Key(c.key);
    EXPECT_EQ(box_->Value(), c.expected);
    EXPECT_EQ(box_->Text(), QString::number(c.expected));
    EXPECT_EQ(changes_.size(), c.changes);
    // After a step the whole text is selected, so the next digit typed replaces it.
    EXPECT_EQ(box_->Field()->selectedText(), box_->Text());
}

// Steps stop at the range limits: 62 + 4 stops at 64, and -5 + 4 gives -1. A key that leaves the
// value where it was raises no Change.
INSTANTIATE_TEST_SUITE_P(Keys, NumberStepTest,
    ::testing::Values(
        StepCase{0, 64, 60, 4, Qt::Key_PageUp, 64, 1},
        StepCase{0, 64, 62, 4, Qt::Key_PageUp, 64, 1},    // stops at the maximum
        StepCase{0, 64, 64, 4, Qt::Key_PageUp, 64, 0},    // at the maximum: no Change
        StepCase{0, 64, 3, 4, Qt::Key_PageDown, 0, 1},
        StepCase{0, 64, 0, 4, Qt::Key_Down, 0, 0},        // at the minimum: no Change
        StepCase{0, 64, 5, 4, Qt::Key_Up, 6, 1},
        StepCase{0, 64, 5, 4, Qt::Key_Down, 4, 1},
        StepCase{-5, 5, -5, 4, Qt::Key_PageUp, -1, 1},
        // A zero step stops only at its own limit.
        StepCase{0, 64, 0, 0, Qt::Key_PageDown, 0, 0},
        StepCase{0, 64, 64, 0, Qt::Key_PageDown, 64, 1},
        StepCase{0, 64, 64, 0, Qt::Key_PageUp, 64, 0},
        StepCase{0, 64, 0, 0, Qt::Key_PageUp, 0, 1}));

TEST_F(NumberTest, SecondPageUpAtTheMaximumRaisesNothing)
{
    Setup(0, 64, 60);
    box_->SetLargeChange(4);
    FocusBox();
    Key(Qt::Key_PageUp);
    Key(Qt::Key_PageUp);
    // Only the first PageUp, from 60 to 64, is announced; the second one finds the value already
    // at the maximum.
    EXPECT_EQ(changes_, std::vector<double>{64});
}

TEST_F(NumberTest, StepKeysUseTheTypedTextFirst)
{
    Setup(0, 100, 5);
    box_->SetChangeOnAccept(true);
    FocusBox();
    // With change-on-accept set, the typed 40 is held back. Up reads it as the value, steps to 41
    // and announces 41 once. Nothing is left to announce when the focus leaves.
    Type("40");
    EXPECT_TRUE(changes_.empty());
    Key(Qt::Key_Up);
    EXPECT_EQ(box_->Value(), 41);
    EXPECT_EQ(changes_, std::vector<double>{41});
    LeaveBox();
    EXPECT_EQ(changes_.size(), 1u);   // nothing pending after the step
}

TEST_F(NumberTest, FractionalStepsShowTheFraction)
{
    Setup(0, 10, 1);
    box_->SetSmallChange(0.5);
    FocusBox();
    Key(Qt::Key_Up);
    EXPECT_DOUBLE_EQ(box_->Value(), 1.5);
    // 1 + 0.5 is shown with the locale's separator, which Shown supplies.
    EXPECT_EQ(box_->Text(), Shown("1.5"));
}

TEST_F(NumberTest, TypedNumberBeyondTheMaximumBecomesTheMaximum)
{
    Setup(1, 10, 1);
    FocusBox();   // the whole text is selected, so typing replaces it
    Type("2");
    EXPECT_EQ(box_->Text(), QStringLiteral("2"));
    EXPECT_EQ(changes_, std::vector<double>{2});
    // The text becomes "25", which is above the maximum of 10. It is replaced at once by "10", and
    // 10 is announced.
    Type("5");
    EXPECT_EQ(box_->Text(), QStringLiteral("10"));
    EXPECT_EQ(changes_, (std::vector<double>{2, 10}));
}

// typed is the text sent as key clicks. text and value are what the box should hold afterwards,
// and changes is the number of Change signals expected.
struct TypingCase
{
    const char* name;
    const char* typed;
    QString text;
    double value;
    size_t changes;
};

class NumberTypingTest : public NumberTest, public ::testing::WithParamInterface<TypingCase>
{
};

// The field holds "12" with the cursor at its end.
TEST_P(NumberTypingTest, OnlyDigitsReachTheField)
{
    const TypingCase& c = GetParam();
    Setup(0, 100, 12);
    FocusBox();
    // Moving to the end without selecting makes the typed text append to "12" instead of replacing
    // it.
    box_->Field()->end(false);
    Type(c.typed);
    EXPECT_EQ(box_->Text(), c.text);
    EXPECT_EQ(changes_.size(), c.changes);
    EXPECT_EQ(box_->Value(), c.value);
}

// Signs, separators and letters never reach the field. A blank removes the last digit as Backspace
// would: "12" becomes "1" and 1 is announced. A second blank empties the field, but an empty field
// is not announced, so the value stays 1 until the focus leaves.
INSTANTIATE_TEST_SUITE_P(Characters, NumberTypingTest,
    ::testing::Values(
        TypingCase{"minus", "-", "12", 12, 0},
        TypingCase{"comma", ",", "12", 12, 0},
        TypingCase{"dot", ".", "12", 12, 0},
        TypingCase{"letter", "a", "12", 12, 0},
        TypingCase{"digit", "3", "100", 100, 1},     // 123 clamped to 100
        TypingCase{"blank", " ", "1", 1, 1},         // deletes like Backspace
        TypingCase{"twoBlanks", "  ", "", 1, 1}),    // empty: nothing more until leaving
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NumberTest, BackspaceReachesTheField)
{
    Setup(0, 100, 12);
    FocusBox();
    box_->Field()->end(false);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(box_->Value(), 1);
    EXPECT_EQ(changes_, std::vector<double>{1});
}

struct EmptyCase
{
    double min, max, expected;
};

class NumberEmptyTest : public NumberTest, public ::testing::WithParamInterface<EmptyCase>
{
};

// Leaving an empty field gives zero clamped into the range. With 3..10 that is 3, with -5..10 it
// is 0, and with -10..-5 it is -5.
TEST_P(NumberEmptyTest, LeavingAnEmptyFieldGivesTheMinimumOrZero)
{
    const EmptyCase& c = GetParam();
    Setup(c.min, c.max, c.max);
    FocusBox();
    Key(Qt::Key_Delete);   // the whole text is selected
    // Emptying the field raises nothing yet.
    EXPECT_EQ(box_->Text(), QString());
    EXPECT_TRUE(changes_.empty());
    LeaveBox();
    EXPECT_EQ(box_->Value(), c.expected);
    EXPECT_EQ(box_->Text(), QString::number(c.expected));
    EXPECT_EQ(changes_, std::vector<double>{c.expected});
}

INSTANTIATE_TEST_SUITE_P(Ranges, NumberEmptyTest,
    ::testing::Values(EmptyCase{3, 10, 3}, EmptyCase{-5, 10, 0}, EmptyCase{0, 10, 0},
                      EmptyCase{-10, -5, -5}));   // 0 would be beyond the maximum

TEST_F(NumberTest, CtrlInsertReturnsToTheValueAtFocus)
{
    // The box was focused at 5 and the typed 8 was already announced. Ctrl+Insert brings back 5,
    // shows it and announces it.
    Setup(0, 100, 5);
    FocusBox();
    Type("8");
    ASSERT_EQ(box_->Value(), 8);
    changes_.clear();
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(box_->Value(), 5);
    EXPECT_EQ(box_->Text(), QStringLiteral("5"));
    EXPECT_EQ(changes_, std::vector<double>{5});
}

TEST_F(NumberTest, EnterAcceptsTheTypedValue)
{
    Setup(0, 100, 5);
    FocusBox();
    Type("8");
    changes_.clear();
    // Return announces the typed 8 again and selects the text. It also makes 8 the value that
    // Ctrl+Insert returns to, as the last lines show. A second Return raises nothing.
    Key(Qt::Key_Return);
    EXPECT_EQ(changes_, std::vector<double>{8});
    EXPECT_EQ(box_->Field()->selectedText(), QStringLiteral("8"));
    Key(Qt::Key_Return);
    EXPECT_EQ(changes_.size(), 1u);   // already accepted
    Type("9");
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(box_->Value(), 8);
}

TEST_F(NumberTest, InsertAcceptsLikeEnter)
{
    Setup(0, 100, 5);
    FocusBox();
    Type("7");
    changes_.clear();
    // A plain Insert accepts like Return, so after typing 9 Ctrl+Insert goes back to 7, not to 5.
    Key(Qt::Key_Insert);
    Type("9");
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(box_->Value(), 7);
}

TEST_F(NumberTest, ChangeOnAcceptWaitsForEnterOrLeaving)
{
    Setup(0, 100, 5);
    box_->SetChangeOnAccept(true);
    FocusBox();
    Type("42");
    EXPECT_TRUE(changes_.empty());
    EXPECT_EQ(box_->Text(), QStringLiteral("42"));
    // The keypad Enter accepts too. The later 3 is announced only when the focus leaves.
    Key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(changes_, std::vector<double>{42});
    Type("3");
    LeaveBox();
    EXPECT_EQ(changes_, (std::vector<double>{42, 3}));
}

TEST_F(NumberTest, LeavingWithoutAnEditRaisesNothing)
{
    Setup(0, 100, 5);
    FocusBox();
    LeaveBox();
    EXPECT_TRUE(changes_.empty());
}

TEST_F(NumberTest, LockedBoxOnlySelectsTheText)
{
    Setup(0, 100, 5);
    box_->SetLocked(true);
    FocusBox();
    // Clearing the selection first shows that Up selects the text again even though it does not
    // change the value.
    box_->Field()->deselect();
    Key(Qt::Key_Up);
    EXPECT_EQ(box_->Value(), 5);
    EXPECT_EQ(box_->Field()->selectedText(), QStringLiteral("5"));
    // Ctrl+Insert and typing are both ignored while the box is locked: the value stays 5 and
    // nothing is announced.
    Key(Qt::Key_Insert, Qt::ControlModifier);
    box_->Field()->end(false);
    Type("7");
    EXPECT_EQ(box_->Value(), 5);
    EXPECT_TRUE(changes_.empty());
}

TEST_F(NumberTest, EscapeIsKeptFromTheFieldAndReachesTheDialog)
{
    QDialog dialog;
    auto* box = new Number(&dialog);
    box->SetValue(5);
    dialog.show();
    box->setFocus();
    // The box does not consume Escape. The dialog receives it and closes as Rejected, and the
    // box's value is left at 5.
    QTest::keyClick(box->Field(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(box->Value(), 5);
}

TEST_F(NumberTest, ProgramSetValueClampsAndAlwaysRaisesChange)
{
    Setup(0, 10, 5);
    box_->SetValue(5);
    // 50 is clamped to 10 and -3 to 0. All three calls, including the repeated 5, raise Change.
    box_->SetValue(50);
    box_->SetValue(-3);
    EXPECT_EQ(changes_, (std::vector<double>{5, 10, 0}));
    EXPECT_EQ(box_->Text(), QStringLiteral("0"));
}

TEST_F(NumberTest, NarrowingTheRangeMovesTheValueSilently)
{
    Setup(0, 100, 50);
    // The value follows the shrinking range, 50 down to 20, without raising Change.
    box_->SetMaxValue(20);
    EXPECT_EQ(box_->Value(), 20);
    EXPECT_EQ(box_->Text(), QStringLiteral("20"));
    // The limits never cross: a minimum above the maximum is lowered to it, and a maximum below
    // the minimum is raised to it, moving the value along.
    box_->SetMinValue(30);   // above the maximum: becomes the maximum
    EXPECT_EQ(box_->MinValue(), 20);
    box_->SetMinValue(5);
    box_->SetMaxValue(1);    // below the minimum: becomes the minimum
    EXPECT_EQ(box_->MaxValue(), 5);
    EXPECT_EQ(box_->Value(), 5);
    EXPECT_TRUE(changes_.empty());
}

TEST_F(NumberTest, NegativeStepsAreIgnored)
{
    // Negative steps are rejected, and the defaults of 1 and 10 stay in place.
    box_->SetSmallChange(-1);
    box_->SetLargeChange(-5);
    EXPECT_EQ(box_->SmallChange(), 1);
    EXPECT_EQ(box_->LargeChange(), 10);
}

struct TextCase
{
    const char* text;
    double expected;
    const char* shown;
};

class NumberTextTest : public NumberTest, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(NumberTextTest, ProgramTextIsParsedAndClamped)
{
    const TextCase& c = GetParam();
    // The range -20..100 lets the cases show a clamp at each end. A program call while the box is
    // unfocused raises no Change.
    Setup(-20, 100, 7);
    box_->SetText(QString::fromUtf8(c.text));
    EXPECT_DOUBLE_EQ(box_->Value(), c.expected);
    EXPECT_EQ(box_->Text(), Shown(c.shown));
    EXPECT_TRUE(changes_.empty());
}

// Letters, including non-Latin ones, are removed before the number is read, so "1e5" reads as 15.
// Reading then stops at the first character that cannot continue a number: "5-3" gives 5, and
// "--5" or text with no digits gives 0. The result is clamped: -99 becomes -20 and the huge number
// becomes 100.
INSTANTIATE_TEST_SUITE_P(Texts, NumberTextTest,
    ::testing::Values(
        TextCase{"12abc", 12, "12"},
        TextCase{"1,5", 1.5, "1.5"},
        TextCase{"2.5,5", 2.5, "2.5"},   // only the first comma counts as a dot
        TextCase{"-3", -3, "-3"},
        TextCase{"+4", 4, "4"},
        TextCase{"--5", 0, "0"},
        TextCase{".5", 0.5, "0.5"},
        TextCase{"1e5", 15, "15"},       // letters are dropped before reading
        TextCase{"5-3", 5, "5"},
        TextCase{"abc", 0, "0"},
        TextCase{"", 0, "0"},
        TextCase{"-99", -20, "-20"},
        TextCase{"99999999999999999999999999999999999999", 100, "100"},
        TextCase{"число 42", 42, "42"}));

TEST_F(NumberTest, ShownTextReadsBackAsTheSameValue)
{
    // The range is widened so that none of the values below is clamped.
    box_->SetMinValue(-1e20);
    box_->SetMaxValue(1e20);
    for (double value : {1e20, -1e20, 0.0001, 123456.789, -2.5, 1e15 + 2}) {
        box_->SetValue(value);
        // The text must be plain digits, never exponent notation, and reading it back must give
        // the same value. The values cover both ends of the range, a small fraction and a large
        // number with a non-zero last digit.
        EXPECT_FALSE(box_->Text().contains(QLatin1Char('e'))) << box_->Text().toStdString();
        box_->SetText(box_->Text());
        EXPECT_DOUBLE_EQ(box_->Value(), value) << box_->Text().toStdString();
    }
}

TEST_F(NumberTest, FractionsUseTheLocaleCommaAndReadBack)
{
    const QLocale before;
    // The default locale is process-wide, so it is restored at the end; EXPECT failures do not
    // stop the test before that line runs.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Number box;
    box.SetSmallChange(0.25);
    box.SetMinValue(-10);
    box.SetValue(-1.25);
    // The box shows the locale's comma, and SetText reads the comma back as the decimal point.
    EXPECT_EQ(box.Text(), QStringLiteral("-1,25"));
    box.SetText(box.Text());
    EXPECT_EQ(box.Value(), -1.25);
    QLocale::setDefault(before);
}

TEST_F(NumberTest, ProgramTextRaisesChangeOnLeaving)
{
    Setup(0, 100, 7);
    FocusBox();
    // While the box has focus, program text is treated like a pending edit and is announced only
    // when the focus leaves.
    box_->SetText(QStringLiteral("9"));
    EXPECT_TRUE(changes_.empty());
    LeaveBox();
    EXPECT_EQ(changes_, std::vector<double>{9});
}

TEST_F(NumberTest, WidthIsHeldWithinItsLimits)
{
    Number box;
    box.show();
    // A request of 200 pixels is held down to 141, and 6 pixels is raised to 16. The inner field
    // stays 4 pixels narrower than the box.
    box.resize(200, 20);   // 3000 twips
    EXPECT_EQ(box.width(), 141);
    box.resize(6, 20);     // 100 twips
    EXPECT_EQ(box.width(), 16);
    EXPECT_EQ(box.Field()->width(), 16 - 4);
}

TEST_F(NumberTest, HeightIsTheFieldPlusTheFrame)
{
    Number box;
    const int field = box.Field()->height();
    EXPECT_GE(field, 10);
    // With the default look the frame adds 4 pixels of height. Appearance 0 makes it 2, with the
    // field at x 1. Border style 0 removes the frame, leaving the field at x 0 and the box as tall
    // as the field.
    EXPECT_EQ(box.height(), field + 4);
    box.SetAppearance(0);
    EXPECT_EQ(box.height(), field + 2);
    EXPECT_EQ(box.Field()->x(), 1);
    box.SetBorderStyle(0);
    EXPECT_EQ(box.height(), field);
    EXPECT_EQ(box.Field()->x(), 0);
    QFont big = box.Font();
    big.setPointSize(24);
    // A larger font makes the field, and so the box, taller.
    box.SetFont(big);
    EXPECT_GT(box.height(), field);
    EXPECT_EQ(box.height(), box.Field()->height());
}

TEST_F(NumberTest, FieldShowsTheBoxToolTip)
{
    box_->setToolTip(QStringLiteral("Шаг сетки"));
    box_->SetValue(3);
    EXPECT_EQ(box_->Field()->toolTip(), QStringLiteral("Шаг сетки"));
}

TEST_F(NumberTest, ColoursAndAlignmentReachTheField)
{
    // Colours are given as 0x00BBGGRR, so 0x0000FF is red and 0xFF0000 is blue. Alignment 2
    // centres the text.
    box_->SetBackColor(0x0000FF);   // red in Windows order
    box_->SetForeColor(0xFF0000);   // blue
    box_->SetAlignment(2);
    EXPECT_EQ(box_->Field()->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(box_->Field()->palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 255));
    EXPECT_TRUE(box_->Field()->alignment() & Qt::AlignHCenter);
}

TEST_F(NumberTest, DelayAndIntervalAreClamped)
{
    struct Case
    {
        int interval, delay, expectedInterval, expectedDelay;
    };
    // An interval of 30 becomes 0 and one of 5000 becomes 1000. A delay of 100 is raised to 250
    // and one of 5000 is lowered to 3000. With the interval at 1000, a delay of 300 becomes 1000.
    for (const Case& c : {Case{100, 100, 100, 250}, Case{100, 5000, 100, 3000}, Case{30, 600, 0, 600},
                          Case{5000, 300, 1000, 1000}}) {
        Number box;
        box.SetInterval(c.interval);
        box.SetDelay(c.delay);
        EXPECT_EQ(box.Interval(), c.expectedInterval) << c.interval;
        EXPECT_EQ(box.Delay(), c.expectedDelay) << c.delay;
    }
}

TEST_F(NumberTest, DisablingReachesTheField)
{
    box_->SetEnabled(false);
    EXPECT_FALSE(box_->Field()->isEnabled());
    box_->SetEnabled(true);
    EXPECT_TRUE(box_->Field()->isEnabled());
}

TEST_F(NumberTest, ClickSelectsTheWholeText)
{
    Setup(0, 1000, 123);
    FocusBox();
    box_->Field()->deselect();
    // Clicking inside the field selects all of "123" even though the selection was cleared just
    // before.
    QTest::mouseClick(box_->Field(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(box_->Field()->selectedText(), QStringLiteral("123"));
}

} // namespace

// AltGr arrives as Ctrl+Alt on Windows layouts; Alt and Meta may carry characters too.
TEST_F(NumberTest, CharactersWithModifiersAreFilteredToo)
{
    Setup(0, 1000, 12);
    FocusBox();
    box_->Field()->end(false);
    const Qt::KeyboardModifiers chords[] = {Qt::AltModifier, Qt::ControlModifier | Qt::AltModifier,
                                            Qt::MetaModifier, Qt::ShiftModifier | Qt::AltModifier};
    for (const Qt::KeyboardModifiers mods : chords) {
        for (const auto& [key, text] : {std::pair{Qt::Key_At, "@"}, std::pair{Qt::Key_Space, " "}}) {
            // Raw events are sent so that each key press carries both the modifiers and its text.
            // Neither "@" nor a blank gets through under any of these chords, so the blank does
            // not delete a digit either.
            QKeyEvent press(QEvent::KeyPress, key, mods, QString::fromLatin1(text));
            QApplication::sendEvent(box_->Field(), &press);
            EXPECT_EQ(box_->Text(), QStringLiteral("12")) << int(mods) << text;
        }
    }
    // A digit typed with Ctrl+Alt is accepted: "123" appears and is announced.
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_3, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("3"));
    QApplication::sendEvent(box_->Field(), &digit);
    EXPECT_EQ(box_->Text(), QStringLiteral("123"));
    EXPECT_EQ(changes_, std::vector<double>{123});
}
