BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=
# Warnings are errors in every tree made here (WERROR=OFF to build anyway).
WERROR ?= ON
CONFIGURE = cmake -DLANWEV_WERROR=$(WERROR) $(CMAKE_FLAGS)

.PHONY: all build run test clean fuzz bench

all: build

# A tree is configured again when this file changes.
$(BUILD)/CMakeCache.txt: Makefile
	$(CONFIGURE) -S . -B $(BUILD)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target lanternweaver
	cd data && ../$(BUILD)/lanternweaver

# The unit tests run a second time built with AddressSanitizer and
# UndefinedBehaviorSanitizer; any report fails the run. The end-to-end scripts
# run once, against the plain build.
ASAN_BUILD ?= build-asan
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

$(ASAN_BUILD)/CMakeCache.txt: Makefile
	$(CONFIGURE) -S . -B $(ASAN_BUILD) -DLANWEV_SANITIZE=ON

# tests/prepare.sh says what is missing (a tree configured before GoogleTest
# was installed is configured again), and makes the ISO-8859-1 locale in the
# tree where the system has none (BUILD/test.env then points at it).
test: $(BUILD)/CMakeCache.txt $(ASAN_BUILD)/CMakeCache.txt
	tests/prepare.sh $(BUILD) $(ASAN_BUILD)
	cmake --build $(BUILD) -j $(JOBS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && env $$(cat $(abspath $(BUILD))/test.env) $(SANITIZER_ENV) \
		ctest --output-on-failure -j $(JOBS) -E '^e2e_'
	cd $(BUILD) && env $$(cat test.env) ctest --output-on-failure -j $(JOBS)

# Benchmarks: figures printed as one table, never asserted.
bench: build
	bench/run_all.sh $(BUILD)

# libFuzzer targets, built with clang in a tree of their own; each runs
# FUZZ_SECONDS from its seed corpus in tests/fuzz/corpus/.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = fuzz_index fuzz_passage fuzz_line_editor fuzz_key_decoder

fuzz:
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DLANWEV_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS)
	tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)

.PHONY: data install

# Rebuilds the two bundled sets from the committed editor's list,
# data/naves-topics.txt: the King James one in data/, the World English Bible
# one in data/web/ (needs libsword, sword-dict-naves, sword-text-kjv,
# sword-text-web). Each topic list is counted with both Bibles
# (--also-bible), so that both sets show the same passages.
data: build
	$(BUILD)/lanwev-data topics --from-naves --bible engKJV2006eb --also-bible engWEB2015eb \
		--output data/topics.txt
	$(BUILD)/lanwev-data build data/topics.txt data --bible engKJV2006eb
	mkdir -p data/web
	$(BUILD)/lanwev-data topics --from-naves --bible engWEB2015eb --also-bible engKJV2006eb \
		--output data/web/topics.txt
	$(BUILD)/lanwev-data build data/web/topics.txt data/web --bible engWEB2015eb
	tools/readme_coverage.py .

# The whole of Nave's as a series of volumes, one for each bundled translation,
# in $(BUILD)/volumes/kjv and $(BUILD)/volumes/web, made from the installed
# modules (needs libsword, sword-dict-naves, sword-text-kjv, sword-text-web);
# make install installs them when they are there.
.PHONY: volumes
volumes: build
	cmake --build $(BUILD) --target volumes

# The prefix is set at configure time, since the browser's drive B: default is
# the installed data folder (LANWEV_DATADIR, empty: PREFIX/share/lanternweaver);
# DESTDIR stages the whole tree. The programs are installed stripped.
LANWEV_DATADIR ?=
install:
	$(CONFIGURE) -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) -DLANWEV_DATADIR=$(LANWEV_DATADIR)
	cmake --build $(BUILD) -j $(JOBS) --target lanternweaver lanwev-data
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --strip
