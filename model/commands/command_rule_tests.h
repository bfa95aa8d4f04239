// Hands the command checks and the troop action tests to the searches and the movement range, which ask them by table.
#pragma once

struct KWTCSearchRuleTests;
struct KWTCMoveStopTests;

// Fill the command checks (area targets, attack targets, suppliers, air drops, bridge sites, merge
// partners) into the search table / the store and board tests into the stop tests, leaving the
// other entries as they are.
void AddCommandSearchTests(KWTCSearchRuleTests& tests);
void AddCommandStopTests(KWTCMoveStopTests& tests);
// Both, on the tables in force.
void RegisterCommandRuleTests();
