// Sight and detection: the rule switches that govern what a camp sees of the others' troops.
#pragma once
