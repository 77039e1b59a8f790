#pragma once
// The pictures of the sea's creatures, drawn by vector recipes and registered under the names
// the sea-life scene gives its sprites (a creature's picture is named like its template).
//
//   The reef (warm reef colours):
//     EnemyL   1  a little yellow fish          enemyR   2  a purple and gold gramma
//     enemyL2  3  a blue tang                   enemyR2  4  a butterflyfish
//     enemyL3  5  a parrotfish                  enemyR3  6  a lionfish
//     enemyL4  7  a coral grouper               SharkL      a reef shark
//   The open sea (silver and blue):
//     EnemyL_  1  a sardine                     enemyR_  2  a mackerel
//     enemyL2_ 3  a flying fish                 enemyR2_ 4  a moonfish
//     enemyL3_ 5  a tuna                        enemyR3_ 6  a swordfish
//     enemyL4_ 7  a great dark predator (in the deep as well)
//     balinaL     a whale                       sualtiL     a little yellow submarine
//   The deep (dark bodies that glow):
//     EnemyL__  1 a lanternfish                 enemyR__  2 a hatchetfish
//     enemyL2__ 3 a barreleye                   enemyR2__ 4 a dragonfish
//     enemyL3__ 5 a viperfish                   enemyR3__ 6 an anglerfish
//     planktonL, planktonR  two glowing specks of plankton
//   Everywhere:
//     golge     the shadow of a manta ray passing overhead (drawn pale: the scene tints it)
//     dalgic    a diver          bird      a seagull          treasure  a treasure chest
//     eat_burst a sparkle for the burst where a creature is eaten
//     bubble    an air bubble (only when no other picture of that name is registered yet)
//
// Creatures entering from the left face right (head on the right); those entering from the
// right, the shadow, the bird and the diver (whose scene flips it toward the fish) face left.
// Every picture's size in picture pixels keeps the proportions of its sprite in the scene.

namespace fb {

/// Registers every picture listed above.
void registerSeaLifeArt();

}  // namespace fb
