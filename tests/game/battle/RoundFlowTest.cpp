
namespace battle_test {
namespace {
TEST_F(RoundFlow, ScratchWalk) {
    Open("arena1", Mode::Campaign, 0);
    SelectAffordable(0);
    Tap(BLUE_A);
    battle->StartGame();
    for (int s = 0; s < 20; ++s) {
        Run(1.0f);
        for (const auto* army : {&battle->Team1Stats(), &battle->Team2Stats()})
            for (Movement* u : Living(*army)) {
                const Movement* t = u->currentTarget.Get();
                printf("t=%d %s hip=(%.2f %.2f %.2f) tgt=%s dist=%.2f min=%.2f walk=%d\n", s, u->GetEntity().Name().c_str(),
                       u->hip->Position().x, u->hip->Position().y, u->hip->Position().z,
                       t ? t->GetEntity().Name().c_str() : "-", t ? glm::distance(t->hip->Position(), u->hip->Position()) : -1.0f,
                       u->minimumCombatDistance, 0);
            }
    }
}
}  // namespace
}  // namespace battle_test
