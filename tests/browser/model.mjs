// A heap of its own, for checking the page: the sort of the numbers as typed, with every
// comparison and move as a learner is told them, and the sentence each gets.

// The moves of every step (index k - 1 for step k) of sorting values (numbers), whose
// texts are as the page writes them. A move: its sentence, the heap slot it writes, the
// slots compared, the hole where the moving value waits; its kind, the answer to the
// question it decides ("gora", "zostaje" or a slot), and the heap as it stands after it
// (value indices, null for the root that has just left, the moving value in the hole),
// with the comparisons and writes of values the step has made up to it. A step also counts
// the comparisons of values and the writes of values it made: its last move's.
export function model(values, texts) {
  // Adds a move that makes `writes` writes of values, counted on from the move before it.
  const add = (moves, move, writes) => {
    const last = moves[moves.length - 1] || {comparisonsSoFar: 0, writesSoFar: 0};
    moves.push({...move, comparisonsSoFar: last.comparisonsSoFar + (move.por.length > 0 ? 1 : 0),
                writesSoFar: last.writesSoFar + writes});
  };
  const totals = (moves) => ({comparisons: moves[moves.length - 1].comparisonsSoFar,
                              writes: moves[moves.length - 1].writesSoFar});
  const heap = [null];
  const steps = [];
  const t = (i) => texts[i];
  const n = values.length;
  for (let i = 0; i < n; i++) {
    const moves = [];
    let hole = heap.length;
    const move = (text, zapis = 0, por = [], dziura = 0, kind = "", answer = null) => {
      const shown = heap.slice(1);
      if (dziura) shown[dziura - 1] = i;
      add(moves, {text, zapis, por, dziura, kind, answer, heap: shown}, zapis > 0 ? 1 : 0);
    };
    heap.push(null);
    if (hole === 1) move(`Kopiec jest pusty: ${t(i)} zaczyna w korzeniu, w miejscu 1.`, 0, [], 1, "start");
    else move(`Nowe miejsce ${hole} na koncu kopca to dziura: ${t(i)} zaczyna w niej.`, 0, [], hole, "start");
    while (hole > 1) {
      const parent = hole >> 1;
      const p = heap[parent];
      if (values[p] > values[i]) {
        move(`Porownanie z rodzicem: ${t(p)} (miejsce ${parent}) > ${t(i)}, wiec rodzic schodzi.`, 0,
             [parent, hole], hole, "rodzic", "gora");
        heap[hole] = p;
        move(`${t(p)} schodzi z miejsca ${parent} do miejsca ${hole}; dziura idzie w gore do miejsca ${parent}.`,
             hole, [], parent, "schodzi");
        hole = parent;
      } else {
        const sign = values[p] === values[i] ? "=" : "<";
        move(`Porownanie z rodzicem: ${t(p)} (miejsce ${parent}) ${sign} ${t(i)}, wiec ${t(i)} zostaje.`, 0,
             [parent, hole], hole, "rodzic", "zostaje");
        break;
      }
    }
    if (hole === 1 && heap.length > 2) move(`Dziura doszla do korzenia: ${t(i)} nie ma rodzica.`, 0, [], 1, "korzen");
    heap[hole] = i;
    move(`${t(i)} staje w miejscu ${hole}.`, hole, [], 0, "staje", heap.length > 2 ? hole : null);
    steps.push({moves, heap: heap.slice(1), vector: new Array(n).fill(null), ...totals(moves)});
  }
  const vector = new Array(n).fill(null);
  for (let r = n - 1; r >= 0; r--) {
    const moves = [];
    let moving = null;
    // writes: besides a slot of the heap, vector and a slot the heap no longer counts
    const move = (text, zapis = 0, por = [], dziura = 0, kind = "", answer = null, writes = zapis > 0 ? 1 : 0) => {
      const shown = heap.slice(1);
      if (dziura) shown[dziura - 1] = moving;
      add(moves, {text, zapis, por, dziura, kind, answer, heap: shown}, writes);
    };
    const root = heap[1];
    const last = heap[heap.length - 1];
    vector[r] = root;
    heap[1] = null;
    move(`Korzen ${t(root)}, najmniejsza wartosc w kopcu, wychodzi do vector[${r}].`, 0, [], 0, "wychodzi", null, 1);
    heap.pop();
    moving = last;
    const size = heap.length - 1;
    if (size === 0) {
      move("Kopiec jest teraz pusty.", 0, [], 0, "pusty", null, 1); // the last value into slot 1
    } else {
      move(`Ostatnia wartosc ${t(last)} opuszcza miejsce ${size + 1}; kopiec ma teraz ${size} ` +
           `${size === 1 ? "wartosc" : "wartosci"}, a ${t(last)} szuka miejsca od korzenia, gdzie jest dziura.`,
           0, [], 1, "ostatnia");
      let hole = 1;
      for (;;) {
        const left = 2 * hole;
        const right = left + 1;
        if (left > size) {
          move(`Miejsce ${hole} nie ma dzieci w kopcu: ${t(last)} zostaje.`, 0, [], hole, "liscie");
          break;
        }
        let child = left;
        if (right > size) {
          move(`Miejsce ${hole} ma jedno dziecko: ${t(heap[left])} (miejsce ${left}).`, 0, [], hole, "jedno");
        } else {
          const a = values[heap[left]];
          const b = values[heap[right]];
          child = a < b ? left : right; // equal: the right one
          const which = a === b ? "rowne, wiec bierzemy prawe" : `mniejsze jest ${t(heap[child])}`;
          move(`Porownanie dzieci miejsca ${hole}: ${t(heap[left])} (miejsce ${left}) i ${t(heap[right])} ` +
               `(miejsce ${right}): ${which} (miejsce ${child}).`, 0, [left, right], hole, "dzieci", child);
        }
        const c = heap[child];
        if (values[last] > values[c]) {
          move(`Porownanie: ${t(last)} > ${t(c)} (miejsce ${child}), wiec dziecko idzie w gore.`, 0,
               [child, hole], hole, "dziecko", "gora");
          heap[hole] = c;
          move(`${t(c)} idzie w gore z miejsca ${child} do miejsca ${hole}; dziura schodzi do miejsca ${child}.`,
               hole, [], child, "idzie");
          hole = child;
        } else {
          const sign = values[last] === values[c] ? "=" : "<";
          move(`Porownanie: ${t(last)} ${sign} ${t(c)} (miejsce ${child}), wiec ${t(last)} zostaje.`, 0,
               [child, hole], hole, "dziecko", "zostaje");
          break;
        }
      }
      heap[hole] = last;
      move(`${t(last)} staje w miejscu ${hole}.`, hole, [], 0, "staje", size > 1 ? hole : null);
    }
    steps.push({moves, heap: heap.slice(1), vector: vector.slice(), ...totals(moves)});
  }
  return steps;
}
