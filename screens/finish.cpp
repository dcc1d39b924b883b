/*
 * Works out the result of a race, pays its coins and plays the result screen. The figures are
 * computed once in create and kept in m_v, which the panel, the reward and the animation all read.
 * Once the scene is on screen, show credits and saves the whole reward at once; the bars, flying
 * coins and running counter afterwards only act it out. Three timed steps call countUp for
 * distance, time and level, each going on from the previous target. hide cancels the transitions
 * and drops the counter, which also ends a count-up under way.
 */
#include "screens/finish.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/widgets/button.h"
#include "screens/screen_text.h"
#include "startup/game_state.h"
#include "startup/scene_changes.h"

namespace screens {

using engine::Easing;
using engine::Prop;
namespace scene = startup::scene;

namespace {

constexpr const char* kFont = "Coluna";
constexpr double kCountUpMs = 2500;
constexpr double kCountUpFrames = kCountUpMs / 60;  // a count-up steps while fewer are done: 42 steps
/// How far a bar's growing piece reaches from the frame's inner left edge at its full length.
constexpr double kBarReachPx = 152;
constexpr double kBarInnerLeft = 10;  // the growing piece starts at the frame's inner edge

// Panel layout, relative to the screen centre; the texts over and under the bars relative to them.
constexpr double kDistanceBarX = -270, kTimeBarX = 0, kBarY = 25;
constexpr double kOverBarY = -52, kUnderBarY = 55;
constexpr double kRaceTimeX = -100, kBestTimeX = 100;
constexpr double kStampDx = 300, kStampDy = 15;
constexpr double kButtonY = 572, kButtonGap = 150;

const engine::Color kInk{0.36, 0.2, 0.08, 1};

/// The x scale that widens a bar's piece by `fraction` of the bar's reach. Reckoned on the piece's
/// own width, so the full bar ends inside its frame.
double barScale(const engine::Image& piece, double fraction) {
    // The scale adds 152 px to the piece's own width at fraction 1: a piece 10 px wide gets 1 +
    // 152 / 10 = 16.2 and is drawn 162 px wide. A piece without width keeps scale 1, which avoids
    // dividing by zero.
    return piece.width() > 0 ? 1 + fraction * kBarReachPx / piece.width() : 1;
}

std::string format02(long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", v);
    return buf;
}

}  // namespace

// Splits a time in milliseconds into a large and a small text, cutting off and not rounding. 83456
// gives 83 whole seconds and a rest of 456, so "01'23''" and "45". There is no hour part: minutes
// simply go on past 59.
TimeTexts timeTexts(double timeMs) {
    const auto s = engine::wholePart(std::floor(timeMs / 1000));
    const auto hundredths = engine::wholePart(std::floor(std::floor(std::fmod(timeMs, 1000)) / 10));
    return {format02(s / 60) + "'" + format02(s % 60) + "''", format02(hundredths)};
}

std::string coinCounterText(double balance) {
    return coinText(balance);
}

// Two coins for every 10 m, left unrounded: 37 m gives 7.4.
double FinishValues::distanceReward() const {
    return MD / 10.0 * 2;
}
// Two coins for each started 50 ms of Dprime, and nothing after a loss. A margin of 1230 ms gives
// ceil(24.6) = 25, so 50 coins; the flat 1000 used for a slower time gives 40.
double FinishValues::timeBonus() const {
    return won ? std::ceil(Dprime / 50) * 2 : 0;
}
double FinishValues::levelBonus(int nivel) const {
    return won ? nivel * 50.0 * 2 : 0;
}

// Must run before the best time is overwritten, because B, D and newRecord compare against the
// earlier record.
FinishValues finishValues(const startup::FinishParams& params, int nivel, int mundo,
                          const std::vector<double>& bestTimes) {
    FinishValues v;
    v.won = params.won();
    // On a win nivel is taken to have moved on already: with nivel at 6 the level just raced is 5.
    // After a loss it is still the raced level.
    v.L = v.won ? nivel - 1 : nivel;
    // Course units become metres at 50 to 1, rounded down: 1030 gives 20 m.
    v.MT = static_cast<int>(std::floor(params.distanTot / 200 * 4));
    // A win counts the full course whatever distanCon says, so the distance bar fills completely.
    v.MD = v.won ? v.MT : static_cast<int>(std::floor(params.distanCon / 200 * 4));
    v.tiempo = params.tiempo;
    // The table holds 20 levels per world one after another, counted from 1: world 2, level 3 is
    // entry 23.
    v.B = startup::at1(bestTimes, (mundo - 1) * 20 + v.L);
    // A time of 0 is not a record, and neither is equalling the best one.
    v.newRecord = v.tiempo > 0 && v.tiempo < v.B;
    v.D = std::fabs(v.tiempo - v.B);
    // An equal time takes the minus sign, with a difference of 0 and so no time bonus.
    v.sign = v.tiempo > v.B ? "+" : "-";
    v.Dprime = v.sign == "+" ? 1000 : v.D;
    return v;
}

Finish::Finish(startup::Game& game)
    : m_game(game),
      m_countedBalance(game.g.numMonedas),
      m_countStart(game.g.numMonedas),
      m_coinSound(game.platform.audio().loadSound(game.asset("mp3/coin.mp3"))) {}

Finish::~Finish() {
    // A count-up may outlive the view only if the scene is dropped without its hide.
    for (auto h : m_countUps) m_game.engine.frameListeners().remove(h);
}

void Finish::create(const engine::SceneEvent& event) {
    auto& g = m_game.g;
    m_v = finishValues(startup::FinishParams::fromParams(event.params), g.nivel, g.mundo, g.BestTime);

    buildBackground();
    m_panel = std::make_shared<engine::Group>();
    m_panel->x = g.ANCHO / 2;
    m_panel->y = g.ALTO / 2;
    // The panel starts transparent and narrowed and the front group hidden, so neither shows until
    // popIn runs.
    m_panel->alpha = 0;
    m_panel->xScale = 0.7;
    m_front = std::make_shared<engine::Group>();
    m_front->isVisible = false;
    view().insert(m_panel);
    view().insert(m_front);

    if (m_v.newRecord) {
        // Only the table changes here; m_v.B keeps the earlier best, so the panel still shows what
        // was beaten and by how much.
        startup::at1(g.BestTime, (g.mundo - 1) * 20 + m_v.L) = m_v.tiempo;
        m_game.saveSettings();
    }
    buildPanel();
    buildFront();
    m_game.platform.audio().fadeAll(500, 1);
}

void Finish::buildBackground() {
    auto& g = m_game.g;
    m_background =
        engine::Image::load(m_game.platform.assets(), "images/fondo" + std::to_string(g.mundo) + ".jpg");
    m_background->name = "background";
    m_background->x = g.ANCHO / 2;
    m_background->y = g.ALTO / 2;
    m_background->xScale = m_background->yScale = 1.1;
    m_background->setFillEffect(engine::FillEffect::blur(4, 4));
    view().insert(m_background);
    drift();
}

// Moves the background in an endless loop of two legs of 6 s each: out to a random point up to 9
// px sideways and 19 px up or down, then back to the centre. The end of the second leg calls drift
// again with new random offsets, until hide cancels the transitions.
void Finish::drift() {
    const double cx = m_game.g.ANCHO / 2, cy = m_game.g.ALTO / 2;
    auto& tr = m_game.engine.transitions();
    tr.to(m_background,
          {{Prop::X, cx + engine::random::random(-9, 9)},
           {Prop::Y, cy + engine::random::random(-19, 19)},
           {Prop::XScale, 1.05},
           {Prop::YScale, 1.05}},
          {.timeMs = 6000, .onComplete = [this, cx, cy](engine::DisplayObject&) {
               m_game.engine.transitions().to(
                   m_background, {{Prop::X, cx}, {Prop::Y, cy}, {Prop::XScale, 1.2}, {Prop::YScale, 1.2}},
                   {.timeMs = 6000, .onComplete = [this](engine::DisplayObject&) { drift(); }});
           }});
}

std::shared_ptr<engine::Text> Finish::panelText(const std::string& text, double size,
                                                const std::string& name) {
    auto t = std::make_shared<engine::Text>(m_game.platform.assets(), text, kFont, size);
    t->fillColor = kInk;
    t->name = name;
    m_panel->insert(t);
    return t;
}

// Centres the two texts as one block. With widths 100 and 34 and the gap of 6 the total is 140, so
// the large text starts 70 left of the centre and the small one 36 right of it. Both need their
// final text beforehand, as the widths are measured here.
void Finish::placeTime(const std::shared_ptr<engine::Text>& main,
                       const std::shared_ptr<engine::Text>& hundredths, double centreX, double y) {
    constexpr double gap = 6;
    const double total = main->width() + gap + hundredths->width();
    main->anchorX = 0;
    main->x = centreX - total / 2;
    main->y = y;
    hundredths->anchorX = 0;
    hundredths->x = main->x + main->width() + gap;
    hundredths->y = y + 4;  // the smaller figures sit on the same base line
}

void Finish::buildPanel() {
    auto& assets = m_game.platform.assets();
    auto scroll = engine::Image::load(assets, "images/pergamino.png");
    m_panel->insert(scroll);

    // Loads a frame and its growing piece into the members passed by reference, which startSteps
    // later stretches and measures.
    auto bar = [&](const std::string& frameFile, const std::string& pieceFile, double x,
                   const std::string& name, std::shared_ptr<engine::Image>& frame,
                   std::shared_ptr<engine::Image>& piece) {
        frame = engine::Image::load(assets, frameFile);
        frame->name = name;
        frame->x = x;
        frame->y = kBarY;
        m_panel->insert(frame);
        piece = engine::Image::load(assets, pieceFile);
        piece->name = name + "Piece";
        // With the anchor at the left edge, scaling in x makes the piece grow to the right only.
        piece->anchorX = 0;
        piece->x = x - frame->width() / 2 + kBarInnerLeft;
        piece->y = kBarY;
        m_panel->insert(piece);
    };
    const bool green = m_v.newRecord;
    bar(green ? "images/green1.png" : "images/red1.png", green ? "images/green2.png" : "images/red2.png",
        kTimeBarX, "timeBar", m_timeBar, m_timePiece);

    const TimeTexts race = timeTexts(m_v.tiempo), best = timeTexts(m_v.B);
    placeTime(panelText(race.main, 42, "raceTime"), panelText(race.hundredths, 32, "raceTimeHundredths"),
              kTimeBarX + kRaceTimeX, kBarY + kUnderBarY);
    placeTime(panelText(best.main, 42, "bestTime"), panelText(best.hundredths, 32, "bestTimeHundredths"),
              kTimeBarX + kBestTimeX, kBarY + kUnderBarY);

    const TimeTexts diff = timeTexts(m_v.D);
    // After a loss the difference is left blank, but both texts are still created and placed.
    auto diffMain = panelText(m_v.won ? m_v.sign + diff.main : "", 42, "difference");
    auto diffHundredths = panelText(m_v.won ? diff.hundredths : "", 32, "differenceHundredths");
    placeTime(diffMain, diffHundredths, kTimeBarX, kBarY + kOverBarY);

    bar("images/green1.png", "images/green2.png", kDistanceBarX, "distanceBar", m_distanceBar,
        m_distancePiece);
    auto distance = panelText(std::to_string(m_v.MD) + " m", 42, "distanceText");
    distance->x = kDistanceBarX;
    distance->y = kBarY + kOverBarY;
}

std::shared_ptr<engine::Button> Finish::button(const std::string& file, double x, const std::string& name,
                                               void (Finish::*onRelease)()) {
    engine::ButtonOptions o;
    o.defaultFile = "images/" + file + ".png";
    o.overFile = "images/" + file + "p.png";
    o.x = x;
    o.y = kButtonY;
    o.id = name;
    // The handler is passed as a member function pointer, so the three buttons share this code and
    // differ only in what they call.
    o.onRelease = [this, onRelease](const engine::ButtonEvent&) { (this->*onRelease)(); };
    auto b = std::make_shared<engine::Button>(m_game.platform.input(), m_game.platform.assets(), o);
    b->name = name;
    m_front->insert(b);
    return b;
}

void Finish::buildFront() {
    auto& g = m_game.g;
    auto& assets = m_game.platform.assets();
    const double cx = g.ANCHO / 2;

    auto title = engine::Image::load(assets, "images/t" + std::to_string(g.mundo) + ".png");
    title->name = "title";
    title->x = cx;
    title->y = 55;
    m_front->insert(title);

    auto level = std::make_shared<engine::EmbossedText>(assets, "LEVEL " + std::to_string(m_v.L), kFont, 65);
    level->name = "levelText";
    level->x = cx;
    level->y = 150;
    level->fillColor = kInk;
    level->setEmbossColor({1, 0.95, 0.8, 1}, {0.2, 0.1, 0, 0.6});
    m_front->insert(level);

    m_coinIcon = engine::Image::load(assets, "images/score.png");
    m_coinIcon->name = "coinIcon";
    m_coinIcon->xScale = m_coinIcon->yScale = 0.9;
    m_coinIcon->x = g.LEFT + 52;
    m_coinIcon->y = 42;
    m_front->insert(m_coinIcon);

    m_counter = std::make_shared<engine::EmbossedText>(assets, coinCounterText(g.numMonedas), kFont, 80);
    m_counter->name = "counter";
    m_counter->anchorX = 0;
    m_counter->x = g.LEFT + 16;
    m_counter->y = 112;
    m_counter->fillColor = {1, 0.85, 0.2, 1};
    m_front->insert(m_counter);

    // After a loss there is no next level: exit and retry close up about the centre.
    const double exitX = m_v.won ? cx - kButtonGap : cx - kButtonGap / 2;
    const double retryX = m_v.won ? cx : cx + kButtonGap / 2;
    auto exit = button("exit", exitX, "exit", &Finish::onExit);
    auto retry = button("retry", retryX, "retry", &Finish::onRetry);
    auto next = button("next", cx + kButtonGap, "next", &Finish::onNext);
    // After a loss the button stays in the pop-in list, but its transition ends at its own alpha,
    // which is 0, so it never appears.
    if (!m_v.won) next->alpha = 0;

    m_stamp = engine::Image::load(assets, m_v.won ? "images/ok.png" : "images/ok2.png");
    m_stamp->name = "stamp";
    m_stamp->x = cx + kStampDx;
    m_stamp->y = g.ALTO / 2 + kStampDy;
    m_front->insert(m_stamp);

    // The order here is the order of appearance.
    m_popOrder = {title, level, m_coinIcon, m_counter, exit, retry, next};
}

void Finish::show(const engine::SceneEvent& event) {
    if (event.phase != engine::ScenePhase::Did) return;
    auto& g = m_game.g;
    auto& audio = m_game.platform.audio();
    if (g.musiOn) {
        m_music = audio.loadStream(m_game.asset("musica/finish.mp3"));
        audio.play(m_music, {.loops = -1});
    }
    // Taken before the reward is added: the visible counter has to start from the old balance and
    // climb to the new one.
    m_countedBalance = g.numMonedas;

    // The whole reward is paid and saved before the animation starts, so leaving the screen early
    // costs no coins. The three amounts must match those given to countUp, or the counter would
    // stop at a figure other than the balance.
    g.numMonedas += m_v.distanceReward() + m_v.timeBonus() + m_v.levelBonus(g.nivel);
    g.TablaSettings.numMonedas = g.numMonedas;
    m_game.saveSettings();

    popIn();
    startSteps();
}

void Finish::popIn() {
    auto& tr = m_game.engine.transitions();
    tr.to(m_panel, {{Prop::Alpha, 1}}, {.timeMs = 600});
    tr.to(m_panel, {{Prop::XScale, 1}}, {.timeMs = 900, .easing = Easing::OutExpo});
    m_front->isVisible = true;
    // Each item waits 100 ms longer than the one before: the first starts at 1000 ms and the
    // seventh at 1600 ms, ending at 1900 ms, just before the distance bar moves at 2000 ms.
    for (size_t k = 1; k <= m_popOrder.size(); ++k) {
        auto& item = m_popOrder[k - 1];
        // The present look is the end of the transition, so the start scales are fractions of it:
        // the coin icon at 0.9 grows from 0.09 in x.
        tr.from(
            item, {{Prop::Alpha, 0}, {Prop::XScale, 0.1 * item->xScale}, {Prop::YScale, 0.05 * item->yScale}},
            {.timeMs = 300, .delayMs = 900 + 100.0 * static_cast<double>(k), .easing = Easing::OutElastic});
    }
}

void Finish::startSteps() {
    auto& tr = m_game.engine.transitions();
    // Coins fly from just above each bar.
    auto above = [](const engine::Image& bar, double& x, double& y) {
        // The bars sit in the shifted panel while the coins are inserted in the front group at the
        // origin, so the point has to be turned into content coordinates. It is read when a step
        // starts, after the panel has reached its full scale.
        bar.localToContent(0, -bar.height(), x, y);
    };
    // With no distance there is nothing to count, and a won course of 0 m would otherwise divide 0
    // by 0.
    if (m_v.MD > 0) {
        // The cast prevents integer division: 30 of 120 m must give 0.25, not 0.
        const double xScale = barScale(*m_distancePiece, m_v.MD / static_cast<double>(m_v.MT));
        tr.to(m_distancePiece, {{Prop::XScale, xScale}},
              {.timeMs = 2500, .delayMs = 2000, .onStart = [this, above](engine::DisplayObject&) {
                   double x, y;
                   above(*m_distanceBar, x, y);
                   countUp(m_v.distanceReward(), x, y);
               }});
    }
    if (m_v.won) {
        // Capping at twice the best time keeps the fraction at 1 or less, so the bar stays in its
        // frame. With a best time of 40000 and a margin of 10000 the fraction is 10000 / 40000 / 2
        // = 0.125.
        const double d = std::min(m_v.Dprime, 2 * m_v.B);
        const double xScale = barScale(*m_timePiece, d / m_v.B / 2);
        tr.to(m_timePiece, {{Prop::XScale, xScale}},
              {.timeMs = 2500, .delayMs = 4500, .onStart = [this, above](engine::DisplayObject&) {
                   double x, y;
                   above(*m_timeBar, x, y);
                   countUp(m_v.timeBonus(), x, y);
               }});
    }
    // The stamp comes last, 2 s earlier after a loss because the time bar's step is skipped. Only
    // a win pays a level bonus, whose coins fly from the stamp; its x and y serve directly, as it
    // shares the coins' group.
    tr.from(m_stamp, {{Prop::Alpha, 0}, {Prop::XScale, 0.02}, {Prop::YScale, 0.02}},
            {.timeMs = 500,
             .delayMs = m_v.won ? 6500.0 : 4500.0,
             .easing = Easing::OutElastic,
             .onStart = [this](engine::DisplayObject&) {
                 if (m_v.won) countUp(m_v.levelBonus(m_game.g.nivel), m_stamp->x, m_stamp->y);
             }});
}

void Finish::countUp(double amount, double originX, double originY) {
    auto& tr = m_game.engine.transitions();
    m_countedBalance += amount;
    // Puts the icon back to full size first, since the transition takes the present scale as its
    // end. On a win the level step starts while the icon is still springing from the time step,
    // and would otherwise settle at whatever scale it had then.
    m_coinIcon->xScale = m_coinIcon->yScale = 1;
    tr.from(m_coinIcon, {{Prop::XScale, 0.8}, {Prop::YScale, 0.8}},
            {.timeMs = kCountUpMs, .easing = Easing::OutElastic});

    struct Run {
        double shown, step, target;
        int steps = 0;
        engine::FrameListenerHandle handle;
    };
    // The state is shared because the listener needs its own handle to remove itself, and that
    // handle exists only after add has returned.
    auto run = std::make_shared<Run>(
        Run{m_countStart, (m_countedBalance - m_countStart) / kCountUpFrames, m_countedBalance, 0, {}});
    // The next count-up starts at this one's target even if this one has not finished: 500 plus 24
    // runs to 524, and a following 40 runs from 524 to 564.
    m_countStart = m_countedBalance;
    m_thirdStep = 0;
    auto& listeners = m_game.engine.frameListeners();
    run->handle = listeners.add([this, run, originX, originY](const engine::FrameEvent&) {
        if (run->steps < kCountUpFrames && m_counter) {
            run->shown += run->step;
            m_counter->setText(coinCounterText(run->shown));
            ++run->steps;
            // Sound and flying coin come on every third step, so the 42 steps of one count-up
            // throw 14 coins.
            if (++m_thirdStep % 3 == 0) {
                if (m_game.g.soundOn) m_game.platform.audio().play(m_coinSound);
                flyCoin(originX, originY);
            }
            return;
        }
        // Writes the exact target, since 42 steps of a 41.67th part overshoot slightly: 100 coins
        // would end near 100.8. This is also reached early when hide has dropped the counter.
        if (m_counter) m_counter->setText(coinCounterText(run->target));
        m_game.engine.frameListeners().remove(run->handle);
        // Forgets the finished run, so the destructor handles only those still registered.
        std::erase(m_countUps, run->handle);
    });
    m_countUps.push_back(run->handle);
}

void Finish::flyCoin(double originX, double originY) {
    auto coin = engine::Image::load(m_game.platform.assets(), "images/score.png");
    coin->name = "flyingCoin";
    coin->x = originX;
    coin->y = originY;
    coin->xScale = coin->yScale = 0.5;
    m_front->insert(coin);
    // Each coin flies to the icon in 110 ms and removes itself on arrival; otherwise the spent
    // coins would pile up in the front group.
    m_game.engine.transitions().to(
        coin,
        {{Prop::X, m_coinIcon->x},
         {Prop::Y, m_coinIcon->y},
         {Prop::XScale, 1},
         {Prop::YScale, 1},
         {Prop::Alpha, 0.5}},
        {.timeMs = 110, .onComplete = [](engine::DisplayObject& o) { o.removeSelf(); }});
}

void Finish::hide(const engine::SceneEvent& event) {
    if (event.phase != engine::ScenePhase::Will) return;
    m_game.platform.audio().fadeOutAll(500);
    m_panel->isVisible = false;
    m_front->isVisible = false;
    if (m_counter) m_counter->removeSelf();
    // An empty counter is the sign to running count-ups to stop: on their next frame they skip the
    // text and unregister.
    m_counter.reset();
    // Ends the background loop and the steps still waiting, so no new count-up starts while the
    // scene is leaving.
    m_game.engine.transitions().cancelAll();
}

void Finish::onNext() {
    m_game.services.muestranuncios();
    m_game.playClick();
    auto& scenes = m_game.engine.scenes();
    // Each world has 20 levels, so winning the last one leaves nivel at 21 and leads to the menu
    // instead of another race.
    if (m_game.g.nivel < 21) {
        scene::enterAfresh(scenes, scene::kGame, {engine::SceneEffect::Fade, 333, {}});
    } else {
        scene::enterAfresh(scenes, scene::kMenu, {engine::SceneEffect::ZoomInOutFade, 400, {}});
    }
}

void Finish::onRetry() {
    m_game.services.muestranuncios();
    m_game.playClick();
    // A win has already moved nivel on, so it steps back to replay the level just won: 6 becomes
    // 5. After a loss it already names the raced level, and it does not drop below 1.
    if (m_v.won && m_game.g.nivel > 1) --m_game.g.nivel;
    auto& scenes = m_game.engine.scenes();
    scene::enterAfresh(scenes, scene::kGame, {engine::SceneEffect::Fade, 400, {}});
}

void Finish::onExit() {
    m_game.services.muestranuncios();
    m_game.playClick();
    auto& scenes = m_game.engine.scenes();
    scene::enterAfresh(scenes, scene::kLevelselect, {engine::SceneEffect::ZoomInOutFade, 400, {}});
}

}  // namespace screens
